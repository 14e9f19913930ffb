// The economy simulator end to end: a short life of a small profile, its
// day table checked against the save files the game wrote (read back here
// with the game's own readers, apart from the simulator's memory), its run
// table against the day table, and the same seed giving the same tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/economy/EconomyProfile.h"
#include "HostProcess.h"
#include "data/SaveFileFormat.h"
#include "data/SaveFileReader.h"
#include "data/UserRecords.h"
#include "engine/KWByteArray.h"

namespace {

namespace fs = std::filesystem;

using Row = std::map<std::string, std::string>;

// A file that can't be opened gives an empty string, the same as an empty file; readUser relies on
// this to report a missing save.
std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Splits at bare commas with no notion of quoting. An empty cell in the middle is kept, so "a,,b"
// gives three cells, but one after a final comma is dropped, so "a,b," gives two.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// Keys each row by the header line, so the checks name columns and don't depend on their order. A
// row shorter than the header lacks the later keys, cells past the header are dropped, and an
// empty file gives no rows.
std::vector<Row> readCsv(const fs::path& path) {
    std::stringstream in(readText(path));
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = split(line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = split(line);
        Row row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// A missing column reads as -999999, which turns a renamed or dropped column into a failed
// comparison with the number in the message. A cell that doesn't start with a number makes
// std::stol throw.
long num(const Row& row, const std::string& key) {
    const auto at = row.find(key);
    return at == row.end() ? -999999 : std::stol(at->second);
}

// The user file of a day, through the game's reader.
struct SavedUser {
    stUserRecord record;
    stUserStatus status;
    stUserPossession possession;
};
// False means the file is missing or empty, or the reader was no longer ok after the whole record
// was read. The three parts of out are filled by one call, in the order the reader expects them.
bool readUser(const fs::path& file, SavedUser& out) {
    const std::string bytes = readText(file);
    if (bytes.empty()) return false;
    nsKWEngine::KWByteArray data;
    data.writeBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    SaveFileReader in(data, file.filename().string());
    nsSaveFile::readUserFile(in, out.record, out.status, out.possession);
    return in.ok();
}

// The quest file's claimed lists: cleared daily quests (today's claims) and
// cleared standing quests, counted from its layout (ids only; no table).
struct SavedQuests {
    // Both counts start at -1, a number no list length can have.
    int clearedDaily = -1;
    int clearedStanding = -1;
};
// Each count says how many integers to step over before the next count, so the reads can't be
// reordered. With 2 running daily quests and 1 cleared: 3 version integers, the count 2, 2 * 3 = 6
// integers, the count 1, 1 id, then the standing quests in the same way. Reading stops at the
// cleared standing count, as the ids behind it aren't needed. A change to the quest file's layout
// has to be followed here.
SavedQuests readQuests(const fs::path& file) {
    const std::string bytes = readText(file);
    nsKWEngine::KWByteArray data;
    data.writeBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    SavedQuests out;
    for (int i = 0; i < 3; ++i) data.readInt();  // the data version
    const int daily = data.readInt();
    for (int i = 0; i < daily * 3; ++i) data.readInt();
    out.clearedDaily = data.readInt();
    for (int i = 0; i < out.clearedDaily; ++i) data.readInt();
    const int standing = data.readInt();
    for (int i = 0; i < standing * 3; ++i) data.readInt();
    out.clearedStanding = data.readInt();
    return out;
}

// A booster the user has no entry for counts as 0, which is what the day table must then show.
int booster(const stUserPossession& possession, int code) {
    const stItemPossession* item = possession.findItem(code);
    return item ? item->count : 0;
}

// Level 0 stands for a runner the user doesn't own.
int runnerLevel(const stUserPossession& possession, int code) {
    const stCharPossession* runner = possession.findCharacter(code);
    return runner ? runner->level : 0;
}

// With FLURRIO_BUILD_DIR unset the path is relative, so the tool is looked for under the working
// directory.
fs::path economyTool() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    return fs::path(build ? build : "") / "tools" / "economy" / "flurrio_economy";
}

// The seed is fixed at 7, so that two calls with the same profile can be compared. The log lies
// beside the out folder and not in it; the shell opens it before the tool starts, so the parent of
// out must already exist. Paths are put in single quotes and must contain none themselves.
e2e::HostRun simulate(const fs::path& profile, int days, const fs::path& out) {
    std::string command = "'" + economyTool().string() + "' --profile '" + profile.string() + "' --days " +
                          std::to_string(days) + " --seed 7 --out '" + out.string() + "' > '" +
                          (out.string() + ".log") + "' 2>&1";
    e2e::HostRun run;
    const int status = std::system(command.c_str());
    // A tool ended by a signal has no exit status and gives -1, which can't be mistaken for a code
    // it returned.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = readText(out.string() + ".log");
    return run;
}

// A quick player: one session a day of three runs, a weak autoplay with
// many slips (short runs), who buys a shield when the gold allows.
constexpr const char* QUICK_PROFILE = R"({
  "name": "quick", "sessionsPerDay": 2, "runsPerSession": 3, "firstSessionHour": 9, "lastSessionHour": 9,
  "skill": {"horizon": 60, "frameBudget": 240, "replanFrames": 60, "slipsPerMinute": 12},
  "spending": {"boosters": [5003], "boosterGoldReserve": 0}
})";

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders;
        // what an earlier process with the same id left behind is removed first.
        dir = fs::temp_directory_path() / ("flurrio-economy-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        profile = dir / "quick.json";
        // The temporary stream closes at the end of this statement, so the profile is fully on
        // disk before the tool reads it.
        std::ofstream(profile) << QUICK_PROFILE;
    }
    void TearDown() override {
        // The error_code form keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir, profile;
};

TEST_F(EconomyTest, DayTableMatchesTheSavesAndTheRunsAndRepeatsItself) {
    ASSERT_TRUE(fs::exists(economyTool())) << economyTool();
    const e2e::HostRun life = simulate(profile, 2, dir / "life");
    ASSERT_EQ(life.exitCode, 0) << life.output;
    const std::vector<Row> days = readCsv(dir / "life" / "days.csv");
    const std::vector<Row> runs = readCsv(dir / "life" / "runs.csv");
    // Fatal, because the loop below checks one row at a time and would check nothing on an empty
    // table.
    ASSERT_EQ(days.size(), 2u);

    // These carry over from one day to the next, so the rows have to be visited in day order.
    int standingBefore = 0;
    long runsTotal = 0, questsTotal = 0;
    for (const Row& day : days) {
        const long n = num(day, "day");
        SCOPED_TRACE("day " + std::to_string(n));
        char folder[16];
        // Day 1 is saved under "day-01": the number is padded to two digits.
        std::snprintf(folder, sizeof folder, "day-%02ld", n);
        const fs::path saves = dir / "life" / "saves" / folder;
        SavedUser saved;
        ASSERT_TRUE(readUser(saves / "udb00.dat", saved));
        EXPECT_EQ(num(day, "gold"), saved.status.gold);
        EXPECT_EQ(num(day, "gems"), saved.status.diamond);
        EXPECT_EQ(num(day, "level"), saved.status.level);
        EXPECT_EQ(num(day, "exp"), saved.status.exp);
        EXPECT_EQ(num(day, "potions"), saved.status.potion);
        EXPECT_EQ(num(day, "selected"), saved.status.selectedCharacter);
        EXPECT_EQ(num(day, "runners"), static_cast<long>(saved.possession.characters.size()));
        // The table has a level column for each of the four runners, owned or not.
        for (int code : {1000, 1001, 1002, 1003})
            EXPECT_EQ(num(day, "lvl_" + std::to_string(code)), runnerLevel(saved.possession, code)) << code;
        EXPECT_EQ(num(day, "shield"), booster(saved.possession, 5003));
        EXPECT_EQ(num(day, "last_spurt"), booster(saved.possession, 5004));
        EXPECT_EQ(num(day, "start_dash"), booster(saved.possession, 5006));
        EXPECT_EQ(num(day, "best_meters"), saved.record.bestMeter);
        EXPECT_EQ(num(day, "runs_total"), saved.record.playCount);

        // Claims: today's cleared daily quests and the standing ones cleared since yesterday.
        const SavedQuests quests = readQuests(saves / "qdb00.dat");
        // The standing list keeps growing over the life, so the day's share is the difference from
        // the day before. If day 1 has 2 daily and 1 standing cleared, it claims 2 + 1 - 0 = 3; if
        // day 2 has 1 daily and 3 standing, it claims 1 + 3 - 1 = 3, and the total is 6.
        EXPECT_EQ(num(day, "quests_claimed"), quests.clearedDaily + quests.clearedStanding - standingBefore);
        standingBefore = quests.clearedStanding;
        questsTotal += num(day, "quests_claimed");
        EXPECT_EQ(num(day, "quests_claimed_total"), questsTotal);

        // The run table adds up to the day.
        long dayRuns = 0, meters = 0, gold = 0;
        // The run table holds both days together, so its rows are picked by their day column.
        for (const Row& run : runs)
            if (num(run, "day") == n) {
                ++dayRuns;
                meters += num(run, "meters");
                gold += num(run, "gold");
                EXPECT_GE(num(run, "gold"), 0);
            }
        runsTotal += dayRuns;
        EXPECT_EQ(num(day, "runs"), dayRuns);
        // The same column was compared with the save's play count above; here it must also equal
        // the runs counted so far, 6 after day 1 and 12 after day 2.
        EXPECT_EQ(num(day, "runs_total"), runsTotal);
        EXPECT_EQ(num(day, "meters"), meters);
        EXPECT_EQ(num(day, "run_gold"), gold);
        // Five potions at the start and the recharge cover six runs a day.
        EXPECT_EQ(dayRuns, 6);
    }

    // The same profile and seed: the same first day, byte for byte.
    const e2e::HostRun again = simulate(profile, 1, dir / "again");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::string first = readText(dir / "life" / "days.csv");
    const std::string oneDay = readText(dir / "again" / "days.csv");
    // The two-day table has one row more, so only its beginning, as long as the one-day table, is
    // compared.
    EXPECT_EQ(first.substr(0, oneDay.size()), oneDay);
    std::string dayOneRuns;
    // Keeps the header, which starts with "day", and the rows of day 1. The comma in "1," keeps a
    // day such as 10 from matching. std::getline strips the line end, so it is put back for the
    // exact comparison.
    std::stringstream lines(readText(dir / "life" / "runs.csv"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("day", 0) == 0 || line.rfind("1,", 0) == 0) dayOneRuns += line + "\n";
    EXPECT_EQ(dayOneRuns, readText(dir / "again" / "runs.csv"));
    // Compares the user save itself as well, so a difference the tables don't show is still
    // caught.
    EXPECT_EQ(readText(dir / "life" / "saves" / "day-01" / "udb00.dat"),
              readText(dir / "again" / "saves" / "day-01" / "udb00.dat"));
}

TEST(EconomyProfile, ReadsKeysClampsRangesAndRefusesWhatIsNoProfile) {
    struct Case {
        const char* text;
        bool ok;
        int sessions;
        // Compared as a vector, so the order of the profile counts: 5006 before 5004 must stay
        // that way.
        std::vector<int> boosters;
        size_t warnings;
    };
    const Case cases[] = {
        {R"({"sessionsPerDay": 4, "spending": {"boosters": [5006, 5004]}})", true, 4, {5006, 5004}, 0},
        {R"({"sessionsPerDay": 99})", true, 24, {}, 1},                          // brought into range
        {R"({"sessionsPerDay": "many"})", true, 3, {}, 1},                       // kept, with a note
        {R"({"spending": {"boosters": [5005, 5003, "x"]}})", true, 3, {5003}, 2},  // potions and junk are no boosters
        {R"([1, 2])", false, 3, {}, 0},
        {R"({"sessionsPerDay": )", false, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh profile for each case, so a key that is absent or not usable shows the default,
        // such as 3 sessions a day, and not a value left by the case before.
        stEconomyProfile profile;
        std::string error;
        EXPECT_EQ(nsEconomyProfile::parse(c.text, profile, error), c.ok);
        // For refused text only the error message is checked; the sessions, boosters and warnings
        // in those rows are not compared.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(profile.sessionsPerDay, c.sessions);
        EXPECT_EQ(profile.spending.boosters, c.boosters);
        EXPECT_EQ(profile.warnings.size(), c.warnings);
    }
}

}  // namespace
