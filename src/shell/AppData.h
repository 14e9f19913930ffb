#pragma once
// The game's application data: the map catalogue, the player's progress and
// the option flags, with the data version every save file begins with.
//
// It is also what the save files read into and write from: the launch hands
// it to StorageManager, which fills the option flags from the application
// file (every option on when there is none) and sets the sound volumes that
// follow from them.
#include <cstdint>

#include "shell/BaseAppData.h"
#include "data/StorageContext.h"

class MapData;
class UserData;

class AppData : public BaseAppData, public StorageContext {
public:
    static constexpr int32_t INITIAL_APP_VALUE1 = 1;
    static constexpr int32_t INITIAL_APP_VALUE2 = 1;
    static constexpr int32_t INITIAL_APP_VALUE3 = 0;

    // Creates the map catalogue and the player's progress (init()).
    AppData();
    // Deletes the map catalogue, then the player's progress; a save-file
    // manager still pointing here forgets it.
    ~AppData() override;

    MapData* getMapData() const { return mapData; }
    UserData* getUserData() const override { return userData; }

    // ---- what the save files need ----
    stAppVersion getAppVersion() const override;
    stAppOptions getAppOptions() const override;
    void setAppOptions(const stAppOptions& options) override;
    // Volumes 0 to 1 for the sound manager: music, then effects.
    void applySoundVolumes(float music, float effects) override;

    MapData* mapData = nullptr;    // owned
    UserData* userData = nullptr;  // owned
    // `bgmOn` switches the background music, `effectOn` the sound effects;
    // `optionOn` is only stored and restored with them.
    bool optionOn = true;
    bool bgmOn = true;
    bool effectOn = true;
    int32_t appValue1 = INITIAL_APP_VALUE1;
    int32_t appValue2 = INITIAL_APP_VALUE2;
    int32_t appValue3 = INITIAL_APP_VALUE3;

    // Direct run (the desktop host's --run): the loading screen goes straight
    // into a run instead of the lobby, and a run that ends without a result
    // window leads into the next run. Process-wide, so the host can set it
    // before the application data exists.
    static bool isDirectRun() { return directRun; }
    static void setDirectRun(bool on) { directRun = on; }

private:
    inline static bool directRun = false;

    void init();
};
