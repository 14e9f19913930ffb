#pragma once
// Window 18, the player's records: best score, best distance, total play
// time and number of runs, read from the user data when the window opens.
// The close button and the back key close it.
#include <string>

#include "ui/BaseWindowLayer.h"

class RecordWindowLayer : public BaseWindowLayer {
public:
    enum enTag { TitleTag = 10, GrayBoxTag = 11, FirstNameTag = 12, FirstValueTag = 16, FirstSeparatorTag = 20 };
    static constexpr int ROWS = 4;
    static constexpr frost::Rect WINDOW_RECT{165, 77, 458, 294};
    static constexpr float FIRST_ROW_BELOW_TOP = 118;  // middle of the first row
    static constexpr float ROW_SPACING = 41;
    static constexpr float NAME_X = 40;    // names start here
    static constexpr float VALUE_X = 416;  // values end here

    static RecordWindowLayer* create();

    bool init() override;
    // Frame, title, the gray box and the four rows with their values.
    void createWindow() override;

    // "1d 2h 3m 4s": whole seconds (the fraction dropped) as days, hours,
    // minutes and seconds.
    static std::string formatPlayTime(double seconds);

protected:
    RecordWindowLayer() = default;

private:
    void createRows();
    void fillValues();
};
