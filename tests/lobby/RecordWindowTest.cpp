// The record window: the four rows show the player's records, the play
// time as days, hours, minutes and seconds; the window closes by back key.
#include <string>
#include <vector>

#include "SmallWindowFixture.h"
#include "frost/text/Label.h"

using lobbytest::SmallWindowTest;

namespace {

// The layer id, which is also the tag the window has in the scene.
constexpr int RECORDS = nsLayerId::RecordWindowLayer;

class RecordWindowTest : public SmallWindowTest {
protected:
    // Rows count from 0 and their tags follow one another from the first. The placeholder tells a
    // missing label from an empty one.
    static std::string value(RecordWindowLayer* window, int row) {
        auto* label =
            dynamic_cast<frost::Label*>(window->getContainer()->childByTag(RecordWindowLayer::FirstValueTag + row));
        return label ? label->text() : "<none>";
    }
    static std::string name(RecordWindowLayer* window, int row) {
        auto* label =
            dynamic_cast<frost::Label*>(window->getContainer()->childByTag(RecordWindowLayer::FirstNameTag + row));
        return label ? label->text() : "<none>";
    }
};

TEST_F(RecordWindowTest, RowsShowThePlayersRecords) {
    // The records are changed in memory only, before the window opens, since the rows are filled
    // from them at that point.
    stUserRecord* record = user()->getUserRecord();
    record->bestScore = 1234567;
    record->bestMeter = 4321;
    record->playTime = 93784.9;  // 1 day, 2 hours, 3 minutes, 4.9 seconds
    record->playCount = 1000;
    auto* window = dynamic_cast<RecordWindowLayer*>(openWindow(RECORDS));
    ASSERT_NE(window, nullptr);
    frames(20);
    // One entry for each row of the window, as the loop indexes this table up to ROWS. The 4.9
    // seconds appear as 4s because the fraction is dropped, not rounded.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"BestScore", "1,234,567"}, {"BestMeter", "4,321m"}, {"PlayTime", "1d 2h 3m 4s"}, {"PlayCount", "1,000"}};
    for (int row = 0; row < RecordWindowLayer::ROWS; ++row) {
        EXPECT_EQ(name(window, row), rows[static_cast<size_t>(row)].first);
        EXPECT_EQ(value(window, row), rows[static_cast<size_t>(row)].second);
        frost::Node* label = window->getContainer()->childByTag(RecordWindowLayer::FirstValueTag + row);
        // The first row lies at 294 - 118 = 176 and each next one 41 lower: 135, 94 and 53.
        EXPECT_FLOAT_EQ(label->position().y, 294 - 118 - 41 * row);
    }
    backKey();
    frames(2);
    EXPECT_EQ(scene->childByTag(RECORDS), nullptr);
}

// The formatting is a static function, so this test needs no fixture and runs even where the
// window tests are skipped for want of the asset pack.
TEST(RecordWindowPlayTime, WholeSecondsAsDaysHoursMinutesAndSeconds) {
    // The values sit at the edges of the units: 86399 is the last second of a day, 3600 a full
    // hour with nothing left over, and 12 days plus 61 seconds leaves the hours at 0. A negative
    // total counts as zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0d 0h 0m 0s"},
        {59.9, "0d 0h 0m 59s"},
        {3600, "0d 1h 0m 0s"},
        {86399, "0d 23h 59m 59s"},
        {86400 * 12 + 61, "12d 0h 1m 1s"},
        {-5, "0d 0h 0m 0s"},  // a damaged total
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RecordWindowLayer::formatPlayTime(seconds), text) << seconds;
}

}  // namespace
