// One of the three save files (chosen by FUZZ_SAVE_FILE: 0 application,
// 1 user, 2 quests) from outside bytes: it loads, and saving what was
// loaded, loading that and saving again gives the same bytes both times.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/CharacterTable.h"
#include "data/QuestTable.h"
#include "data/SaveFileFormat.h"
#include "data/SaveFileReader.h"
#include "data/UserData.h"
#include "engine/KWByteArray.h"
#include "frost/io/FileSystem.h"

using nsKWEngine::KWByteArray;

namespace {

// Loads the input into fresh objects, writes them out, and puts that output through the same steps
// again. The two outputs are compared with each other, not with the input. Both passes write this
// one version value, so it cannot make them differ. The quest table is shared by all inputs and
// therefore has to be reset before each load.
const stAppVersion kVersion;

KWByteArray bytesOf(const uint8_t* data, size_t size) {
    KWByteArray array;
    array.writeBytes(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    return array;
}

bool sameBytes(const KWByteArray& a, const KWByteArray& b) {
    // Equal lengths are required first, and two empty arrays match without their buffers being
    // looked at.
    return a.getWriterIndex() == b.getWriterIndex() &&
           (a.getWriterIndex() == 0 || std::memcmp(a.getBuffer2(), b.getBuffer2(), a.getWriterIndex()) == 0);
}

// The outcome of the read is not tested: whatever the options hold afterwards is written.
KWByteArray loadAndSaveApp(KWByteArray& in) {
    SaveFileReader reader(in, "adb00.dat");
    nsSaveFile::stAppFile file;
    nsSaveFile::readAppFile(reader, file);
    KWByteArray out;
    nsSaveFile::writeAppFile(out, kVersion, file.options);
    return out;
}

KWByteArray loadAndSaveUser(KWByteArray& in) {
    UserData user;
    user.init();
    // The reader fills these separate objects, and the user takes ownership of them only
    // afterwards, because the writer takes its data from the user.
    std::unique_ptr<stUserRecord> record = user.newUserRecord();
    std::unique_ptr<stUserStatus> status = user.newUserStatus();
    std::unique_ptr<stUserPossession> possession = UserData::newUserPossession();
    SaveFileReader reader(in, "udb00.dat");
    nsSaveFile::readUserFile(reader, *record, *status, *possession);
    user.setUserRecord(std::move(record));
    user.setUserStatus(std::move(status));
    user.setUserPossession(std::move(possession));
    KWByteArray out;
    nsSaveFile::writeUserFile(out, kVersion, user);
    return out;
}

// Quest progress lives in the table's records: every load starts from a
// table in its loaded state, as after a restart.
void resetQuestTable() {
    for (const auto* map : {&QuestTable::getInstance()->getDailyQuests(), &QuestTable::getInstance()->getQuests()})
        for (const auto& [id, quest] : *map) quest->resetProgress();
}

KWByteArray loadAndSaveQuests(KWByteArray& in) {
    // Without this, progress from the previous pass would still be in the shared records and could
    // reach the next output.
    resetQuestTable();
    UserData user;
    user.init();
    user.clearQuestLists();
    SaveFileReader reader(in, "qdb00.dat");
    nsSaveFile::readQuestFile(reader, user);
    KWByteArray out;
    nsSaveFile::writeQuestFile(out, kVersion, user);
    user.clearQuestLists();
    return out;
}

KWByteArray loadAndSave(KWByteArray& in) {
    // Values other than 0 and 1 select the quest file.
    switch (FUZZ_SAVE_FILE) {
        case 0: return loadAndSaveApp(in);
        case 1: return loadAndSaveUser(in);
        default: return loadAndSaveQuests(in);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    frost::FileSystem::instance()->setWritablePath(fuzzsupport::scratchRoot() + "data");
    CharacterTable::getInstance()->loadTable();
    const std::string quests = frost::FileSystem::instance()->readText(FLURRIO_CONTENT_DIR "/QuestTable.json");
    // Parsed once and kept for the whole process, since the quest pass walks these records for
    // every input.
    if (!QuestTable::getInstance()->parseJsonText(quests, "QuestTable.json")) fuzzsupport::finding("no quest table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return -1;
    KWByteArray input = bytesOf(data, size);
    KWByteArray first = loadAndSave(input);
    KWByteArray second = loadAndSave(first);
    // Damaged input may load as something else, so only output that has been through one save is
    // expected to be stable.
    if (!sameBytes(first, second)) fuzzsupport::finding("saving a loaded save file does not give the same bytes again");
    return 0;
}
