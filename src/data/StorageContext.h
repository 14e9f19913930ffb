#pragma once
// What the save files need from the application: the data version every
// file begins with, the option flags, the player model and the sound
// volumes. The application data implements it and hands itself to
// StorageManager::setContext, so the data room never reaches up into the
// application room (nor across into the sound manager).

class UserData;

// The data version of this build; every save file starts with it.
struct stAppVersion {
    int appValue1 = 1;
    int appValue2 = 1;
    int appValue3 = 0;
};

// The player's settings kept in the application file.
struct stAppOptions {
    bool optionOn = true;
    bool bgmOn = true;     // background music
    bool effectOn = true;  // sound effects
};

class StorageContext {
public:
    virtual ~StorageContext() = default;

    // The model the user and quest files fill and store; may be null.
    virtual UserData* getUserData() const = 0;
    virtual stAppVersion getAppVersion() const = 0;
    virtual stAppOptions getAppOptions() const = 0;
    // The options restored from the application file (or the defaults).
    virtual void setAppOptions(const stAppOptions& options) = 0;
    // Volumes, 0 to 1, following restored options: music, then effects.
    virtual void applySoundVolumes(float music, float effects) = 0;
};
