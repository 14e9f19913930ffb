/*
 * Converts the application options, the player's records and the quest lists to bytes and back.
 * The format has no tags, so each write function and its read counterpart must handle the same
 * values in the same order and width; a change on one side shifts whatever follows. Reading goes
 * through a SaveFileReader that stops at the first damage, which leaves later values as the caller
 * set them up. Values that do arrive are mostly clamped on the way in. Quests are stored by id and
 * joined again with the quest table's records through the user data.
 */
#include "data/SaveFileFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "data/SaveFileReader.h"
#include "data/UserData.h"
#include "engine/KWByteArray.h"

using nsKWEngine::KWByteArray;

namespace nsSaveFile {

namespace {

// These sizes must equal what one loop pass reads, since readCount divides the bytes left by them
// to decide how many entries fit. A quest entry is three 4-byte ints, hence 12.
constexpr uint32_t PAIR_BYTES = 8;         // two ints
constexpr uint32_t QUEST_ENTRY_BYTES = 12;  // id, state, progress
constexpr uint32_t QUEST_ID_BYTES = 4;

void writeVersion(KWByteArray& out, const stAppVersion& version) {
    out.writeInt(version.appValue1);
    out.writeInt(version.appValue2);
    out.writeInt(version.appValue3);
}

// The three ints are dropped here, but their 12 bytes must still be consumed or the next field
// would start inside the version. The version that counts on loading comes from the application
// file.
void skipVersion(SaveFileReader& in) {
    int32_t ignored = 0;
    for (int i = 0; i < 3; ++i) in.readInt(ignored);
}

void writeQuestEntries(KWByteArray& out, const std::vector<stQuestData*>& quests) {
    out.writeInt(static_cast<int32_t>(quests.size()));
    for (const stQuestData* quest : quests) {
        out.writeInt(quest->id);
        out.writeInt(quest->state);
        out.writeInt(quest->progress);
    }
}

// An id is enough for a cleared quest: its progress is set to the goal from the quest table when
// it is read back.
void writeQuestIds(KWByteArray& out, const std::vector<stQuestData*>& quests) {
    out.writeInt(static_cast<int32_t>(quests.size()));
    for (const stQuestData* quest : quests) out.writeInt(quest->id);
}

// ---- user file pieces ----

void readRecord(SaveFileReader& in, stUserRecord& record) {
    in.readUnsigned(record.bestScore);
    in.readUnsigned(record.bestMeter);
    in.readUnsigned(record.playCount);
    double playTime = 0;
    // Eight stored bytes can form any double, so NaN, an infinity or a negative time becomes 0.
    if (in.readDouble(playTime)) record.playTime = std::isfinite(playTime) && playTime > 0 ? playTime : 0;
    // No length is stored for the statistics, so the array's size is part of the format: changing
    // it would shift the dates and all that follows.
    for (uint32_t& entry : record.statistics) in.readUnsigned(entry);
    in.readInt(record.lastYear);
    in.readInt(record.lastMonth);
    in.readInt(record.lastDay);
    in.readInt(record.lastHour);
    in.readInt(record.lastMinute);
}

void readStatus(SaveFileReader& in, stUserStatus& status) {
    in.readUnsigned(status.gold);
    in.readUnsigned(status.diamond);
    // The clamp runs only after a successful read, so a missing level keeps its default.
    if (in.readInt(status.level))
        status.level = std::clamp(status.level, static_cast<int>(stUserStatus::MIN_LEVEL),
                                  static_cast<int>(stUserStatus::MAX_LEVEL));
    // Experience is counted in an int by the level-up: a value past its
    // range can only be damage.
    if (in.readUnsigned(status.exp) && status.exp > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        status.exp = 0;
    if (in.readInt(status.potion)) status.potion = std::max(status.potion, 0);
    if (in.readInt64(status.potionTime)) status.potionTime = std::max<int64_t>(status.potionTime, 0);
    in.readInt(status.extra1);
    in.readInt(status.extra2);
    in.readInt(status.extra3);
    // Taken as stored, because the owned characters come later in the file. StorageManager checks
    // the selection once the possession is in place.
    in.readInt(status.selectedCharacter);
}

void readCharacters(SaveFileReader& in, stUserPossession& possession) {
    int32_t count = 0;
    if (!in.readCount(count, PAIR_BYTES)) return;
    // Cleared only after a usable count was read: a file that ends before the list, or has a
    // negative length, keeps the new player's characters, while a stored count of 0 leaves none.
    possession.characters.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        int32_t level = 0;
        in.readInt(id);
        in.readInt(level);
        if (possession.findCharacter(id)) continue;  // a repeated entry adds nothing
        possession.addCharacter(id, std::clamp(level, static_cast<int>(stCharPossession::MIN_LEVEL),
                                               static_cast<int>(stCharPossession::MAX_LEVEL)));
    }
    // Needed after the loop, not before: with a count of 50 and 20 bytes left, two entries are
    // read, and stopping here keeps the last 4 bytes from being taken for the next list's length.
    in.stopAfterList();
}

// Unlike the characters, items already in the possession stay, and a stored entry with the same id
// is passed over, its amount included.
void readItems(SaveFileReader& in, stUserPossession& possession) {
    int32_t count = 0;
    if (!in.readCount(count, PAIR_BYTES)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        int32_t amount = 0;
        in.readInt(id);
        in.readInt(amount);
        if (possession.findItem(id)) continue;
        possession.items.push_back(std::make_unique<stItemPossession>(stItemPossession{id, std::max(amount, 0)}));
    }
    in.stopAfterList();
}

// Gifts of notifications not handed out yet. Files written before they
// were kept end here, which is not damage.
void readPendingGifts(SaveFileReader& in, stUserRecord& record) {
    // Five ints take 20 bytes, so a file with 1 to 19 bytes left here does count as cut short.
    if (!in.hasMore()) return;
    for (int* gift : {&record.giftStartDash, &record.giftLastSpurt, &record.giftShield, &record.giftGold,
                      &record.giftGem})
        if (in.readInt(*gift)) *gift = std::max(*gift, 0);
}

// ---- quest file pieces ----

using AddQuest = stQuestData* (UserData::*)(int);

// An active quest is in progress or complete; progress stays within its goal.
void restoreActive(stQuestData& quest, int32_t state, int32_t progress) {
    // Any state other than Complete, even NotTaken or Cleared, becomes InProgress, since an entry
    // in this list is by definition active. With a goal of 10, a progress of 15 becomes 10 and -3
    // becomes 0; the inner max keeps the bounds in order for a negative goal, as std::clamp
    // requires.
    quest.state = state == nsQuestState::Complete ? nsQuestState::Complete : nsQuestState::InProgress;
    quest.progress = std::clamp(progress, 0, std::max(quest.targetMaxCount, 0));
}

void readActiveQuests(SaveFileReader& in, UserData& user, AddQuest add) {
    int32_t count = 0;
    if (!in.readCount(count, QUEST_ENTRY_BYTES)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        int32_t state = 0;
        int32_t progress = 0;
        // Every value is read even for an unknown id, so the next entries stay aligned.
        in.readInt(id);
        in.readInt(state);
        in.readInt(progress);
        // A null answer means the id was not added, so its state and progress are dropped.
        if (stQuestData* quest = (user.*add)(id)) restoreActive(*quest, state, progress);
    }
    in.stopAfterList();
}

void readClearedQuests(SaveFileReader& in, UserData& user, AddQuest add) {
    int32_t count = 0;
    if (!in.readCount(count, QUEST_ID_BYTES)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        in.readInt(id);
        if (stQuestData* quest = (user.*add)(id)) quest->progress = quest->targetMaxCount;
    }
    in.stopAfterList();
}

}  // namespace

void writeAppFile(KWByteArray& out, const stAppVersion& version, const stAppOptions& options) {
    writeVersion(out, version);
    out.writeBoolean(options.optionOn);
    out.writeBoolean(options.bgmOn);
    out.writeBoolean(options.effectOn);
}

// The record, status and possession are dereferenced unchecked, so they must be set before saving.
// The order below is mirrored by readUserFile.
void writeUserFile(KWByteArray& out, const stAppVersion& version, const UserData& user) {
    const stUserRecord& record = *user.getUserRecord();
    const stUserStatus& status = *user.getUserStatus();
    const stUserPossession& possession = *user.getUserPossession();
    writeVersion(out, version);
    out.writeUnsignedInt(record.bestScore);
    out.writeUnsignedInt(record.bestMeter);
    out.writeUnsignedInt(record.playCount);
    out.writeDouble(record.playTime);
    for (const uint32_t entry : record.statistics) out.writeUnsignedInt(entry);
    out.writeInt(record.lastYear);
    out.writeInt(record.lastMonth);
    out.writeInt(record.lastDay);
    out.writeInt(record.lastHour);
    out.writeInt(record.lastMinute);
    out.writeUnsignedInt(status.gold);
    out.writeUnsignedInt(status.diamond);
    out.writeInt(status.level);
    out.writeUnsignedInt(status.exp);
    out.writeInt(status.potion);
    out.writeInt64(status.potionTime);
    out.writeInt(status.extra1);
    out.writeInt(status.extra2);
    out.writeInt(status.extra3);
    out.writeInt(status.selectedCharacter);
    out.writeInt(static_cast<int32_t>(possession.characters.size()));
    for (const auto& character : possession.characters) {
        out.writeInt(character->characterId);
        out.writeInt(character->level);
    }
    out.writeInt(static_cast<int32_t>(possession.items.size()));
    for (const auto& item : possession.items) {
        out.writeInt(item->itemId);
        out.writeInt(item->count);
    }
    // The gifts belong to the record but stay last, so that files ending before them still line
    // up.
    out.writeInt(record.giftStartDash);
    out.writeInt(record.giftLastSpurt);
    out.writeInt(record.giftShield);
    out.writeInt(record.giftGold);
    out.writeInt(record.giftGem);
}

// Active lists carry state and progress, cleared lists ids alone; readQuestFile expects this
// alternation, daily before standing.
void writeQuestFile(KWByteArray& out, const stAppVersion& version, const UserData& user) {
    writeVersion(out, version);
    writeQuestEntries(out, user.getDailyQuests());
    writeQuestIds(out, user.getDailyClearedQuests());
    writeQuestEntries(out, user.getQuests());
    writeQuestIds(out, user.getClearedQuests());
}

// Here the version is kept. If the file is too short, an int stays -1, which the version step in
// StorageManager does not mistake for a stored 0.
void readAppFile(SaveFileReader& in, stAppFile& file) {
    in.readInt(file.appValue1);
    in.readInt(file.appValue2);
    in.readInt(file.appValue3);
    in.readBool(file.options.optionOn);
    in.readBool(file.options.bgmOn);
    in.readBool(file.options.effectOn);
}

void readUserFile(SaveFileReader& in, stUserRecord& record, stUserStatus& status, stUserPossession& possession) {
    skipVersion(in);
    readRecord(in, record);
    readStatus(in, status);
    readCharacters(in, possession);
    readItems(in, possession);
    readPendingGifts(in, record);
}

// The lists are added to, not emptied, so the caller clears them first. Each cast selects the
// member that takes an int id and returns the record. Once one list is cut short, the later ones
// gain nothing.
void readQuestFile(SaveFileReader& in, UserData& user) {
    skipVersion(in);
    readActiveQuests(in, user, static_cast<AddQuest>(&UserData::addDailyQuestData));
    readClearedQuests(in, user, static_cast<AddQuest>(&UserData::addDailyClearQuestData));
    readActiveQuests(in, user, static_cast<AddQuest>(&UserData::addQuestData));
    readClearedQuests(in, user, static_cast<AddQuest>(&UserData::addClearQuestData));
}

}  // namespace nsSaveFile
