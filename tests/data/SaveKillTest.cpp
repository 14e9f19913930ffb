// A save killed at a random moment leaves every save file whole: each is
// the complete old or the complete new state, never a mix, and a file is
// only new once the files written before it are. A child process saves, the
// test kills it with SIGKILL somewhere inside the save and reads the files
// back with a reader of its own that knows only the byte layout. The next
// start removes the temporaries the killed saves left.
//
// FLURRIO_KILL_TRIALS sets the number of kills (default 150; the long
// campaign in scripts/soak.sh uses 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "DataTestSupport.h"

namespace datatest {
namespace {

// Reads big-endian fields from a file's bytes; any read past the end
// spoils the whole read.
class LayoutReader {
public:
    explicit LayoutReader(const std::string& bytes) : bytes_(bytes) {}
    uint32_t u32() {
        if (!has(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes_[at_++]);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    void skip(std::size_t n) {
        if (has(n)) at_ += n;
    }
    // A list count that the rest of the file can hold.
    int32_t count(std::size_t entryBytes) {
        const int32_t n = i32();
        if (n < 0 || static_cast<std::size_t>(n) * entryBytes > bytes_.size() - std::min(at_, bytes_.size())) ok_ = false;
        return ok_ ? n : 0;
    }
    bool versionIs(int32_t a, int32_t b, int32_t c) { return i32() == a && i32() == b && i32() == c; }
    // Every field read and nothing left over.
    bool whole() const { return ok_ && at_ == bytes_.size(); }

private:
    bool has(std::size_t n) {
        if (bytes_.size() - std::min(at_, bytes_.size()) < n) ok_ = false;
        return ok_;
    }
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

constexpr uint32_t GOLD = 100000, GEMS = 200000, BEST = 300000;

// The state number a whole "udb00.dat" holds; nullopt for a damaged file
// or one whose fields come from different states.
std::optional<int> userState(const std::string& bytes) {
    LayoutReader in(bytes);
    if (!in.versionIs(1, 1, 0)) return std::nullopt;
    const uint32_t best = in.u32();
    in.skip(4 + 4 + 8 + 20 * 4 + 5 * 4);  // best meter, play count, play time, statistics, date
    const uint32_t gold = in.u32(), gems = in.u32();
    in.skip(4 + 4 + 4 + 8 + 3 * 4 + 4);  // level, exp, potion, potion time, extras, selected
    const int32_t characters = in.count(8);
    in.skip(static_cast<std::size_t>(characters) * 8);
    const int32_t items = in.count(8);
    in.skip(static_cast<std::size_t>(items) * 8);
    in.skip(5 * 4);  // pending gifts
    if (!in.whole()) return std::nullopt;
    const int state = static_cast<int>(gold - GOLD);
    if (gems - GEMS != gold - GOLD || best - BEST != gold - GOLD) return std::nullopt;
    if (items != state % 3) return std::nullopt;  // the item list grows and shrinks with the state
    return state;
}

// "qdb00.dat": every daily quest's progress is the state number.
std::optional<int> questState(const std::string& bytes) {
    LayoutReader in(bytes);
    if (!in.versionIs(1, 1, 0)) return std::nullopt;
    const int32_t daily = in.count(12);
    std::optional<int> state;
    for (int32_t i = 0; i < daily; ++i) {
        in.skip(8);  // id, state
        const int progress = in.i32();
        if (state && *state != progress) return std::nullopt;
        state = progress;
    }
    in.skip(static_cast<std::size_t>(in.count(4)) * 4);
    in.skip(static_cast<std::size_t>(in.count(12)) * 12);
    in.skip(static_cast<std::size_t>(in.count(4)) * 4);
    if (!in.whole() || !state) return std::nullopt;
    return state;
}

// "adb00.dat": the three switches spell the state number's low bits.
std::optional<int> appBits(const std::string& bytes) {
    if (bytes.size() != 15) return std::nullopt;
    LayoutReader in(bytes);
    if (!in.versionIs(1, 1, 0)) return std::nullopt;
    int bits = 0;
    for (int i = 12; i < 15; ++i) {
        const auto b = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        if (b > 1) return std::nullopt;
        bits = bits << 1 | b;
    }
    return bits;
}

int trialCount() {
    const char* text = std::getenv("FLURRIO_KILL_TRIALS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 150;
}

class SaveKillTest : public DataTest {
protected:
    // Puts state `k` into the model: every file changes with it.
    void applyState(int k) {
        status()->gold = GOLD + static_cast<uint32_t>(k);
        status()->diamond = GEMS + static_cast<uint32_t>(k);
        user()->getUserRecord()->bestScore = BEST + static_cast<uint32_t>(k);
        auto& items = user()->getUserPossession()->items;
        items.clear();
        for (int i = 0; i < k % 3; ++i) items.push_back(std::make_unique<stItemPossession>(stItemPossession{4 + i, k}));
        for (stQuestData* quest : user()->getDailyQuests()) quest->progress = k;
        context_->options = stAppOptions{(k & 4) != 0, (k & 2) != 0, (k & 1) != 0};
    }

    // Saves in a child and kills it `delay` after it starts the save.
    void killSaveAfter(std::chrono::microseconds delay) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(2);
            storage()->saveAllData();
            for (;;) ::pause();  // killed here at the latest
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }

    std::chrono::microseconds timeOneSave() {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) storage()->saveAllData();
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
    }

    int temporaries() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(writable()))
            if (entry.path().filename().string().rfind(".", 0) == 0) ++n;
        return n;
    }
};

TEST_F(SaveKillTest, EveryFileIsTheWholeOldOrTheWholeNewStateAfterAKill) {
    storage()->loadAllData();
    ASSERT_FALSE(user()->getDailyQuests().empty());
    applyState(0);
    const std::chrono::microseconds save = timeOneSave();
    ASSERT_EQ(userState(fileBytes("udb00.dat")), 0);
    ASSERT_EQ(questState(fileBytes("qdb00.dat")), 0);
    ASSERT_EQ(appBits(fileBytes("adb00.dat")), 0);

    std::mt19937 random(20240611);
    // From the start of the save to well past its end (a forked child saves
    // more slowly than the parent), so both outcomes occur.
    std::uniform_int_distribution<long> delay(0, std::max<long>(save.count() * 3, 300));
    int onDisk[3] = {0, 0, 0};  // user, quest, app: the state each file holds
    int counts[3][3] = {};      // [file][old, new, broken]
    int outOfOrder = 0;
    const int trials = trialCount();
    for (int trial = 1; trial <= trials; ++trial) {
        applyState(trial);
        killSaveAfter(std::chrono::microseconds(delay(random)));
        const std::optional<int> seen[3] = {userState(fileBytes("udb00.dat")), questState(fileBytes("qdb00.dat")),
                                            appBits(fileBytes("adb00.dat"))};
        bool isNew[3] = {};
        for (int f = 0; f < 3; ++f) {
            const int oldState = f == 2 ? onDisk[f] & 7 : onDisk[f];
            const int newState = f == 2 ? trial & 7 : trial;
            if (seen[f] == newState && newState != oldState) {
                ++counts[f][1];
                isNew[f] = true;
                onDisk[f] = trial;
            } else if (seen[f] == oldState) {
                ++counts[f][0];
            } else {
                ++counts[f][2];
                ADD_FAILURE() << "trial " << trial << ": file " << f << " is neither the old nor the new state";
            }
        }
        // Written application, quests, user: a later file is never ahead.
        if ((isNew[0] && onDisk[1] != trial) || (isNew[1] && onDisk[2] != trial)) ++outOfOrder;
    }
    const char* names[3] = {"udb00.dat", "qdb00.dat", "adb00.dat"};
    for (int f = 0; f < 3; ++f) {
        std::printf("kill -9 during saves, %d trials, save %ld us: %s old %d, new %d, broken %d\n", trials,
                    static_cast<long>(save.count()), names[f], counts[f][0], counts[f][1], counts[f][2]);
        RecordProperty(std::string(names[f]) + ".old", counts[f][0]);
        RecordProperty(std::string(names[f]) + ".new", counts[f][1]);
        RecordProperty(std::string(names[f]) + ".broken", counts[f][2]);
        EXPECT_EQ(counts[f][2], 0) << names[f];
    }
    EXPECT_EQ(outOfOrder, 0) << "a file became new before one that is written earlier";
    EXPECT_GT(counts[0][0] + counts[1][0], 0) << "no kill landed before the end of a save";
    EXPECT_GT(counts[0][1], 0) << "no save finished";

    // The next start clears what the killed saves left behind.
    const int left = temporaries();
    std::printf("kill -9 during saves: %d temporaries left before the next start\n", left);
    restart();
    storage()->loadAllData();
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(status()->gold, GOLD + static_cast<uint32_t>(onDisk[0]));
}

}  // namespace
}  // namespace datatest
