#pragma once
// The player's state in three binary files in the writable directory:
// "adb00.dat" (settings), "udb00.dat" (records, currencies, level, owned
// characters and boosters) and "qdb00.dat" (quest lists and progress).
//
// Each file is one byte array written and read whole; the order of the
// values is the format (no names, tags or lengths beyond the list counts),
// and every file begins with the build's data version. Files are replaced
// atomically, "qdb00.dat" before "udb00.dat": a crash between the two can
// lose a just-claimed reward but never pay it twice.
//
// A file is treated as untrusted on loading: a truncated or garbled one
// gives what it holds up to the damage plus defaults, with a log line, and
// every value is brought into its range.
#include "data/StorageContext.h"
#include "engine/Singleton.h"

class StorageManager : public nsKWEngine::Singleton<StorageManager> {
public:
    static constexpr const char* APP_FILE = "adb00.dat";
    static constexpr const char* USER_FILE = "udb00.dat";
    static constexpr const char* QUEST_FILE = "qdb00.dat";

    StorageManager() = default;
    ~StorageManager() = default;

    // The application side the files are read into and written from; not
    // owned. Without one, loading and saving log and do nothing.
    void setContext(StorageContext* context) { context_ = context; }
    StorageContext* getContext() const { return context_; }

    void init() {}
    void reset() {}

    // The three files in order (application, user, characters, quests),
    // then the data-version step. Called once, after the tables are loaded;
    // first it deletes the temporaries of saves a crash cut short.
    void loadAllData();
    // Application, quest, user and character files, in that order.
    void saveAllData();
    void flushUserData() { saveAllData(); }
    void flushCharacterData() { saveAllData(); }
    void flushQuestData() { saveAllData(); }
    void flushAppData() {}

    // A missing file is a new installation for that file: defaults, written
    // at once. A file is written only once it was loaded or created, so an
    // early save can never replace a player's progress with a new player.
    void loadAppData();
    void saveAppData();
    void loadUserData();
    void saveUserData();
    // Owned characters live in the user file.
    void loadCharacterData() {}
    void saveCharacterData() {}
    void loadQuestData();
    void saveQuestData();

    // The data version found in the application file; -1 until it was
    // loaded and when there was none.
    int getSavedAppValue1() const { return savedAppValue1_; }
    int getSavedAppValue2() const { return savedAppValue2_; }
    int getSavedAppValue3() const { return savedAppValue3_; }
    bool isAppLoaded() const { return appLoaded_; }
    bool isUserLoaded() const { return userLoaded_; }
    bool isQuestLoaded() const { return questLoaded_; }

private:
    UserData* userData() const;
    bool writeAppFile() const;
    bool writeUserFile() const;
    bool writeQuestFile() const;
    // Settles what the files cannot be trusted with: the selected character
    // must be owned (else 1000, owned too).
    void settleSelectedCharacter() const;
    void applyVersionStep() const;

    StorageContext* context_ = nullptr;
    int savedAppValue1_ = -1;
    int savedAppValue2_ = -1;
    int savedAppValue3_ = -1;
    bool appLoaded_ = false;
    bool userLoaded_ = false;
    bool questLoaded_ = false;
};
