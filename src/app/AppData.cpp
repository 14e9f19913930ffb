#include "app/AppData.h"

#include "map/MapData.h"

AppData::AppData() { init(); }

AppData::~AppData() {
    delete mapData;
    mapData = nullptr;
    // PENDING(player data): delete userData here once UserData is built.
    userData = nullptr;
}

void AppData::init() {
    mapData = new MapData();
    mapData->init();
    // PENDING(player data): create the UserData here and call its init(),
    // once the player-data room provides the class. Until then userData
    // stays null and nothing reads it.
}
