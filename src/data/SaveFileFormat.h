#pragma once
// The byte layouts of the three save files, in the byte-array encoding
// (big-endian, fixed widths, no tags). The order of the values is the
// format; stored files rely on it, so it never changes.
//
// "adb00.dat": int appValue1, appValue2, appValue3; bool optionOn, bgmOn,
//   effectOn.
// "udb00.dat": the three ints; unsigned bestScore, bestMeter, playCount;
//   double playTime; 20 unsigned statistics; int lastYear, lastMonth,
//   lastDay, lastHour, lastMinute; unsigned gold, diamond; int level;
//   unsigned exp; int potion; int64 potionTime; int extra1, extra2, extra3;
//   int selectedCharacter; int C, then C x (int characterId, int level);
//   int B, then B x (int itemId, int count); then the pending gifts, int
//   startDash, lastSpurt, shield, gold, gem (appended later: a file that
//   ends before them holds none).
// "qdb00.dat": the three ints; int D, D x (int id, int state, int progress)
//   daily quests; int E, E x int id cleared daily quests; int S, S x (id,
//   state, progress) standing quests; int F, F x int id cleared standing
//   quests.
#include "data/StorageContext.h"
#include "data/UserRecords.h"

namespace nsKWEngine {
class KWByteArray;
}
class SaveFileReader;

namespace nsSaveFile {

// What the application file holds; values not in the file stay as here.
struct stAppFile {
    int appValue1 = -1;
    int appValue2 = -1;
    int appValue3 = -1;
    stAppOptions options;
};

void writeAppFile(nsKWEngine::KWByteArray& out, const stAppVersion& version, const stAppOptions& options);
void writeUserFile(nsKWEngine::KWByteArray& out, const stAppVersion& version, const UserData& user);
void writeQuestFile(nsKWEngine::KWByteArray& out, const stAppVersion& version, const UserData& user);

void readAppFile(SaveFileReader& in, stAppFile& file);
// Reads over records that hold a new player's values, so whatever the file
// lacks keeps them; brings every value into its range.
void readUserFile(SaveFileReader& in, stUserRecord& record, stUserStatus& status, stUserPossession& possession);
// Rebuilds the four quest lists of `user` from quest ids (the quest table
// must be loaded). Unknown ids are read and skipped.
void readQuestFile(SaveFileReader& in, UserData& user);

}  // namespace nsSaveFile
