/*
 * Creates and owns the map catalogue and the player's progress, and converts between the separate
 * option and version fields and the structs the save code exchanges. Volumes are passed straight
 * to the sound manager and not kept here.
 */
#include "shell/AppData.h"

#include "data/StorageManager.h"
#include "data/UserData.h"
#include "map/MapData.h"
#include "resource/SoundManager.h"

AppData::AppData() { init(); }

AppData::~AppData() {
    // Only a context that still points here is cleared, so one already replaced by another object
    // stays.
    if (StorageManager::hasInstance() && StorageManager::getInstance()->getContext() == this)
        StorageManager::getInstance()->setContext(nullptr);
    delete mapData;
    mapData = nullptr;
    delete userData;
    userData = nullptr;
}

void AppData::init() {
    mapData = new MapData();
    mapData->init();
    userData = new UserData();
    userData->init();
}

stAppVersion AppData::getAppVersion() const { return stAppVersion{appValue1, appValue2, appValue3}; }

stAppOptions AppData::getAppOptions() const { return stAppOptions{optionOn, bgmOn, effectOn}; }

void AppData::setAppOptions(const stAppOptions& options) {
    optionOn = options.optionOn;
    bgmOn = options.bgmOn;
    effectOn = options.effectOn;
}

void AppData::applySoundVolumes(float music, float effects) {
    SoundManager* sound = SoundManager::getInstance();
    sound->setBackgroundMusicVolume(music);
    sound->setEffectVolume(effects);
}
