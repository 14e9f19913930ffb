// Reminders: the potions-full reminder scheduled when the player leaves
// short of potions, withdrawn on return, and the checks on what is
// scheduled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserData.h"
#include "frost/base/Log.h"
#include "platform/DesktopHost.h"
#include "platform/HostServices.h"
#include "platform/LocalNotificationManager.h"

namespace {

// Writes each call as one line of text, so a test can compare the order, the arguments and the
// absence of further calls in a single check. The text is copied, so the caller's pointer need not
// outlive the call.
class RecordingReminders : public IHostLocalNotifications {
public:
    void schedule(int id, int64_t atSecond, const char* text) override {
        calls.push_back("schedule " + std::to_string(id) + " " + std::to_string(atSecond) + " " + text);
    }
    void cancel(int id) override { calls.push_back("cancel " + std::to_string(id)); }
    void cancelAll() override { calls.push_back("cancelAll"); }
    std::vector<std::string> calls;
};

using Lines = std::vector<std::string>;

class LocalNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostServices::setLocalNotifications(&host);
        user.init();
        // The clock reads the member at each call, so user data and test agree on a fixed time and
        // no result depends on the real clock.
        user.setClock([this] { return now; });
    }
    void TearDown() override {
        // The host is a member of the fixture, so the global pointer to it has to be withdrawn
        // before the fixture is destroyed.
        HostServices::setLocalNotifications(nullptr);
        LocalNotificationManager::destroyInstance();
    }
    LocalNotificationManager* reminders() { return LocalNotificationManager::getInstance(); }

    RecordingReminders host;
    UserData user;
    int64_t now = 1'700'000'000;  // a multiple of 600 plus 200 seconds
};

}  // namespace

TEST_F(LocalNotificationTest, LeavingShortOfPotionsSchedulesTheMomentTheyAreFull) {
    const std::string text = LocalNotificationManager::POTIONS_FULL_TEXT;
    struct Case { int potions; int64_t countedAt; std::string expected; };
    const int64_t period = UserData::CHARGE_SECONDS;
    // Integer division rounds down to the start of the running period. With a period of 600
    // seconds, 1,700,000,000 becomes 1,699,999,800; two missing potions are then full at
    // 1,700,001,000, which is 1,000 seconds from now and not 1,200.
    const int64_t base = now / period * period;
    const Case cases[] = {
        // Two missing: the second whole period after the last count fills them.
        {3, now, "schedule 1 " + std::to_string(base + 2 * period) + " " + text},
        {0, now, "schedule 1 " + std::to_string(base + 5 * period) + " " + text},
        // Counted an hour ago: those periods already gave the missing potions.
        {4, now - 3600, "cancel 1"},
        {5, now, "cancel 1"},
        {9, now, "cancel 1"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        user.getUserStatus()->potion = c.potions;
        user.getUserStatus()->potionTime = c.countedAt;
        reminders()->onLeaveGame(user);
        // The whole list is compared, so leaving must make exactly one call: a schedule when
        // potions are missing, a cancel at 5 or more.
        EXPECT_EQ(host.calls, Lines{c.expected}) << c.potions << " potions";
    }
    host.calls.clear();
    reminders()->onReturnToGame();
    reminders()->init();
    // The return and the start of the manager each withdraw id 1, so a reminder left by an earlier
    // run goes as well.
    EXPECT_EQ(host.calls, (Lines{"cancel 1", "cancel 1"}));
}

TEST_F(LocalNotificationTest, OnlyAFutureReminderWithAnIdAndATextIsScheduled) {
    frost::LogCapture log;
    // A time equal to now already counts as past; the reminder has to lie strictly ahead.
    EXPECT_FALSE(reminders()->schedule(2, now, "late", now));
    EXPECT_FALSE(reminders()->schedule(2, now + 60, "", now));
    EXPECT_FALSE(reminders()->schedule(-1, now + 60, "x", now));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(log.contains("its time is past"));
    EXPECT_TRUE(reminders()->schedule(2, now + 60, "come back", now));
    reminders()->cancelAll();
    EXPECT_EQ(host.calls, (Lines{"schedule 2 " + std::to_string(now + 60) + " come back", "cancelAll"}));
}

TEST_F(LocalNotificationTest, TheDesktopLogsWhatItWouldSchedule) {
    // Null takes the recorder installed by SetUp out again, so the desktop's own logging host
    // answers.
    HostServices::setLocalNotifications(nullptr);
    frost::LogCapture log;
    user.getUserStatus()->potion = 1;
    user.getUserStatus()->potionTime = now;
    reminders()->onLeaveGame(user);
    EXPECT_TRUE(log.contains("would remind (id 1) at"));
    EXPECT_TRUE(log.contains(": your potions are full again"));
}
