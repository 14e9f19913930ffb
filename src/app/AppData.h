#pragma once
// The game's application data: the map catalogue, the player's progress and
// the option flags, with the data version every save file begins with.
//
// The save-file code fills the option flags and the version from the
// application save file (and switches every option on when there is none).
#include <cstdint>

#include "app/BaseAppData.h"

class MapData;
class UserData;

class AppData : public BaseAppData {
public:
    static constexpr int32_t INITIAL_APP_VALUE1 = 1;
    static constexpr int32_t INITIAL_APP_VALUE2 = 1;
    static constexpr int32_t INITIAL_APP_VALUE3 = 0;

    // Creates the map catalogue and the player's progress (init()).
    AppData();
    // Deletes the map catalogue, then the player's progress.
    ~AppData() override;

    MapData* getMapData() const { return mapData; }
    UserData* getUserData() const { return userData; }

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

private:
    void init();
};
