#pragma once
// The first screen of the game: the maker's logo for about a second, then
// the title picture with a progress bar (a snow sprite rides its end) while
// the loader reads every sound, picture, sheet, map chunk, table and save
// file, one task per frame. When all is loaded the host is told the
// application is ready and the lobby scene takes over.
//
// Timeline: entry -> 0.1 s -> loading() builds the screen and fills the
// queue -> the logo waits 1.0 s and fades out over 0.5 s -> loadingStart()
// runs the loader -> done: host told, lobby requested.
#include <string>

#include "shell/BaseLoadingLayer.h"

class LoadingLayer : public BaseLoadingLayer {
public:
    static constexpr int TAG_LOGO = 999;
    static constexpr int TAG_PROGRESS_BAR = 99;
    static constexpr const char* LOGO_FILE = "images/u_title_img_logo.png";

    // Built, initialised (with its loader) and autoreleased; null on failure.
    static LoadingLayer* create();

    void onEnter() override;

    // Builds the screen and queues every task (nothing loads yet).
    virtual void loading();
    virtual void loadingStart();

    virtual void loadCharacterTable();
    virtual void loadLanguageTable();
    virtual void loadQuestTable();
    virtual void loadManager();

    void onResourceLoadingProgressStart(const std::string& resourceName, float progress, float delta) override;
    void onResourceLoadingProgressEnd(const std::string& resourceName, float progress, float delta) override;
    void onResourceLoadingDone() override;

private:
    void addBackground();
    frost::Node* createSnowSprite();
    void queueTasks();
    void addProgressBar(frost::Node* snow);

    bool queued = false;  // loading() fills the queue only once
    bool done = false;    // the lobby is asked for only once
};
