#include "data/StorageManager.h"

#include <filesystem>
#include <memory>
#include <string>

#include "data/CharacterTable.h"
#include "data/SaveFileFormat.h"
#include "data/SaveFileReader.h"
#include "data/UniqueCode.h"
#include "data/UserData.h"
#include "engine/KWByteArray.h"
#include "engine/KWFileUtils.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

using nsKWEngine::KWByteArray;
using nsKWEngine::KWFileUtils;

namespace {

// The file's bytes, or an empty array when it exists but cannot be read
// (which then loads as a file holding nothing: all defaults).
std::unique_ptr<KWByteArray> readSaveFile(const char* name) {
    std::unique_ptr<KWByteArray> data(KWFileUtils::readByteArrayFile(name, true));
    if (data) return data;
    frost::log("%s cannot be read; default values are used", name);
    return std::make_unique<KWByteArray>();
}

// A save file that could not be read whole is copied to "<name>.damaged"
// before the game writes over it, so the player's earlier progress can still
// be recovered by hand; the game itself goes on with what it could read.
void keepDamagedCopy(const char* name) {
    const std::string from = KWFileUtils::getFullPath(name, true);
    const std::string to = from + ".damaged";
    std::error_code error;
    if (std::filesystem::is_regular_file(from, error))
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    else
        std::filesystem::rename(from, to, error);
    if (error) {
        frost::log("%s could not be kept as %s: %s", name, to.c_str(), error.message().c_str());
        return;
    }
    frost::log("%s is kept as %s", name, to.c_str());
}

// A save cut short by a crash leaves its temporary beside the file; the
// first use of the save folder in a run clears them so they cannot pile up.
void removeCrashLeftovers() {
    for (const char* name : {StorageManager::APP_FILE, StorageManager::USER_FILE, StorageManager::QUEST_FILE})
        frost::FileSystem::instance()->removeStaleTemporaries(KWFileUtils::getFullPath(name, true));
}

bool writeSaveFile(const char* name, const KWByteArray& data) {
    return KWFileUtils::writeByreArrayFile(name, &data, true);
}

}  // namespace

UserData* StorageManager::userData() const { return context_ ? context_->getUserData() : nullptr; }

// ---- all files ----

void StorageManager::loadAllData() {
    if (!context_) {
        frost::log("StorageManager: no application data to load the save files into");
        return;
    }
    removeCrashLeftovers();
    loadAppData();
    loadUserData();
    loadCharacterData();
    loadQuestData();
    applyVersionStep();
}

void StorageManager::saveAllData() {
    saveAppData();
    // Quests first: a crash before the user file is written then loses a
    // claimed reward instead of letting it be claimed again.
    saveQuestData();
    saveUserData();
    saveCharacterData();
}

void StorageManager::applyVersionStep() const {
    const stAppVersion version = context_->getAppVersion();
    frost::log("loadAllData before[%d] now[%d]", savedAppValue2_, version.appValue2);
    UserData* user = userData();
    if (!user || version.appValue2 != 1 || savedAppValue2_ != 0) return;
    user->getUserStatus()->selectedCharacter = nsUniqueCode::CharacterTavo;
    user->getUserPossession()->defaultUserPossession();
}

// ---- application file ----

void StorageManager::loadAppData() {
    if (!context_) return;
    if (!KWFileUtils::isExistFile(APP_FILE, true)) {
        context_->setAppOptions(stAppOptions{});
        writeAppFile();
        appLoaded_ = true;
        return;
    }
    std::unique_ptr<KWByteArray> data = readSaveFile(APP_FILE);
    SaveFileReader in(*data, APP_FILE);
    nsSaveFile::stAppFile file;
    nsSaveFile::readAppFile(in, file);
    if (!in.ok()) keepDamagedCopy(APP_FILE);
    savedAppValue1_ = file.appValue1;
    savedAppValue2_ = file.appValue2;
    savedAppValue3_ = file.appValue3;
    context_->setAppOptions(file.options);
    context_->applySoundVolumes(file.options.bgmOn ? 1.0f : 0.0f, file.options.effectOn ? 1.0f : 0.0f);
    appLoaded_ = true;
}

void StorageManager::saveAppData() {
    if (!appLoaded_) return;
    writeAppFile();
}

bool StorageManager::writeAppFile() const {
    if (!context_) return false;
    KWByteArray data;
    nsSaveFile::writeAppFile(data, context_->getAppVersion(), context_->getAppOptions());
    return writeSaveFile(APP_FILE, data);
}

// ---- user file ----

void StorageManager::loadUserData() {
    UserData* user = userData();
    if (!user) {
        frost::log("StorageManager: no user data to load %s into", USER_FILE);
        return;
    }
    std::unique_ptr<stUserRecord> record = user->newUserRecord();
    std::unique_ptr<stUserStatus> status = user->newUserStatus();
    std::unique_ptr<stUserPossession> possession = UserData::newUserPossession();
    const bool exists = KWFileUtils::isExistFile(USER_FILE, true);
    if (exists) {
        std::unique_ptr<KWByteArray> data = readSaveFile(USER_FILE);
        SaveFileReader in(*data, USER_FILE);
        nsSaveFile::readUserFile(in, *record, *status, *possession);
        if (!in.ok()) keepDamagedCopy(USER_FILE);
    }
    user->setUserRecord(std::move(record));
    user->setUserStatus(std::move(status));
    user->setUserPossession(std::move(possession));
    settleSelectedCharacter();
    if (!exists) writeUserFile();
    userLoaded_ = true;
}

void StorageManager::settleSelectedCharacter() const {
    UserData* user = userData();
    stUserStatus* status = user->getUserStatus();
    stUserPossession* possession = user->getUserPossession();
    const int selected = status->selectedCharacter;
    // A character the table does not know cannot be played; when the table
    // is not loaded every owned character is trusted.
    const CharacterTable* characters = CharacterTable::getInstance();
    const bool known = characters->getCharacters().empty() || characters->getCharacterData(selected);
    if (known && possession->findCharacter(selected)) return;
    frost::log("%s: character %d cannot be selected (not owned or unknown); character %d is selected", USER_FILE,
               selected, static_cast<int>(nsUniqueCode::CharacterTavo));
    status->selectedCharacter = nsUniqueCode::CharacterTavo;
    possession->defaultUserPossession();
}

void StorageManager::saveUserData() {
    if (!userLoaded_) return;
    writeUserFile();
}

bool StorageManager::writeUserFile() const {
    const UserData* user = userData();
    if (!user) return false;
    KWByteArray data;
    nsSaveFile::writeUserFile(data, context_->getAppVersion(), *user);
    return writeSaveFile(USER_FILE, data);
}

// ---- quest file ----

void StorageManager::loadQuestData() {
    UserData* user = userData();
    if (!user) {
        frost::log("StorageManager: no user data to load %s into", QUEST_FILE);
        return;
    }
    user->clearQuestLists();
    if (!KWFileUtils::isExistFile(QUEST_FILE, true)) {
        user->checkQuestData();
        writeQuestFile();
        questLoaded_ = true;
        return;
    }
    std::unique_ptr<KWByteArray> data = readSaveFile(QUEST_FILE);
    SaveFileReader in(*data, QUEST_FILE);
    nsSaveFile::readQuestFile(in, *user);
    if (!in.ok()) keepDamagedCopy(QUEST_FILE);
    questLoaded_ = true;
}

void StorageManager::saveQuestData() {
    if (!questLoaded_) return;
    writeQuestFile();
}

bool StorageManager::writeQuestFile() const {
    const UserData* user = userData();
    if (!user) return false;
    KWByteArray data;
    nsSaveFile::writeQuestFile(data, context_->getAppVersion(), *user);
    return writeSaveFile(QUEST_FILE, data);
}
