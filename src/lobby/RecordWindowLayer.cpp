/*
 * Builds the records window once and fills it from the user record as it stands at that moment;
 * nothing here follows later changes. The container gets its size first, because the title, the
 * box and the rows are all measured down from its top edge. The rows are created with zeros, and a
 * second step finds the value labels by tag and writes the real figures over them.
 */
#include "lobby/RecordWindowLayer.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "data/UserData.h"
#include "engine/KWStringUtils.h"
#include "frost/text/Label.h"
#include "lobby/WindowPictures.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* TITLE = "u_record_img_title.png";
constexpr const char* GRAY_BOX = "u_record_img_graybox.png";
constexpr const char* GRAY_LINE = "u_record_img_grayline.png";
constexpr frost::Size GRAY_BOX_SIZE{412, 180};
constexpr float TITLE_LINE_BELOW_TOP = 73;
constexpr float TITLE_BELOW_TOP = 38;
// The separator runs this far under the middle of its row.
constexpr float SEPARATOR_DROP = 20;
constexpr float FONT_SIZE = 22;
constexpr frost::Rgba8 NAME_COLOR{0, 0, 0, 255};
constexpr frost::Rgba8 VALUE_COLOR{30, 60, 120, 255};
// The order is shared with the values array in fillValues, which puts value n beside name n.
// Change both together, and ROWS with them.
constexpr std::array<const char*, RecordWindowLayer::ROWS> NAMES{"BestScore", "BestMeter", "PlayTime", "PlayCount"};
constexpr int64_t DAY = 86400;
constexpr int64_t HOUR = 3600;
constexpr int64_t MINUTE = 60;
}  // namespace

RecordWindowLayer* RecordWindowLayer::create() {
    auto* window = new RecordWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool RecordWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(WINDOW_RECT.size);
    container->setPosition(WINDOW_RECT.midX(), WINDOW_RECT.midY());
    createWindow();
    return true;
}

void RecordWindowLayer::createWindow() {
    createBorder();
    createTitleLine();
    createCloseXButton();
    // Has to follow createTitleLine, which makes the line that is moved here.
    nsWindowPictures::moveTitleLine(container, TITLE_LINE_BELOW_TOP);
    const frost::Size size = container->contentSize();
    nsWindowPictures::addFrame(container, TITLE, {size.width / 2, size.height - TITLE_BELOW_TOP}, TitleTag);
    // The box holds the four rows: from above the first to below the last.
    const float top = size.height - FIRST_ROW_BELOW_TOP + ROW_SPACING / 2 + 2;
    // With the window's height of 294, top is 294 - 118 + 20.5 + 2 = 198.5, so the box reaches
    // from 198.5 down to 18.5. The last row's middle at 53 and its separator at 33 both lie
    // inside.
    nsWindowPictures::addStretched(container, GRAY_BOX, GRAY_BOX_SIZE,
                                   {size.width / 2, top - GRAY_BOX_SIZE.height / 2}, GrayBoxTag);
    createRows();
    fillValues();
}

void RecordWindowLayer::createRows() {
    const frost::Size size = container->contentSize();
    for (int row = 0; row < ROWS; ++row) {
        // Gives 176, 135, 94 and 53 for the four rows.
        const float y = size.height - FIRST_ROW_BELOW_TOP - ROW_SPACING * static_cast<float>(row);
        if (frost::Label* name = NodeUtils::createTTFLabel("", FONT_SIZE, 0, 1, 0)) {
            name->setText(NAMES[static_cast<size_t>(row)]);
            name->setTextColor(NAME_COLOR);
            name->setPosition(NAME_X, y);
            // Names take tags 12 to 15, values 16 to 19 and separators 20 to 23. A fifth row would
            // run each group into the next, so the tag bases must move if ROWS grows.
            container->addChild(name, FirstNameTag + row, FirstNameTag + row);
        }
        // The alignment argument is 2 here and 0 for the names: values end at VALUE_X while names
        // start at NAME_X.
        if (frost::Label* value = NodeUtils::createTTFLabel("", FONT_SIZE, 2, 1, 0)) {
            value->setText("0");
            value->setTextColor(VALUE_COLOR);
            value->setPosition(VALUE_X, y);
            container->addChild(value, FirstValueTag + row, FirstValueTag + row);
        }
        // Every row has its line under it, the last one too, so the four read alike.
        nsWindowPictures::addStretched(container, GRAY_LINE, {VALUE_X - NAME_X + 8, 2},
                                       {size.width / 2, y - SEPARATOR_DROP}, FirstSeparatorTag + row);
    }
}

void RecordWindowLayer::fillValues() {
    // The cast gives null for absent app data or data of another type, and each step below passes
    // a null on until the record test.
    const auto* app = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    const UserData* user = app ? app->getUserData() : nullptr;
    const stUserRecord* record = user ? user->getUserRecord() : nullptr;
    if (!record) return;  // the rows keep their zeros
    const std::array<std::string, ROWS> values{
        nsKWEngine::KWStringUtils::FormatWithCommas(record->bestScore),
        nsKWEngine::KWStringUtils::FormatWithCommas(record->bestMeter) + "m",
        formatPlayTime(record->playTime),
        nsKWEngine::KWStringUtils::FormatWithCommas(record->playCount),
    };
    for (int row = 0; row < ROWS; ++row)
        if (auto* label = dynamic_cast<frost::Label*>(container->childByTag(FirstValueTag + row)))
            label->setText(values[static_cast<size_t>(row)]);
}

// An infinite total also counts as zero, and the cap of 1e15 keeps the cast within the range of
// int64_t. For example 93784.9 drops to 93784: 1 day leaves 7384 seconds, which hold 2 hours, then
// 3 minutes and 4 seconds, giving "1d 2h 3m 4s".
std::string RecordWindowLayer::formatPlayTime(double seconds) {
    // A damaged total (negative, not a number) shows as no time at all.
    const int64_t total = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(std::min(seconds, 1e15)) : 0;
    const int64_t days = total / DAY;
    const int64_t hours = (total - days * DAY) / HOUR;
    const int64_t minutes = (total % HOUR) / MINUTE;
    const int64_t rest = total % MINUTE;
    char text[96];
    // The cap limits the days to 11 digits, so the text fits the buffer easily.
    std::snprintf(text, sizeof(text), "%" PRId64 "d %" PRId64 "h %" PRId64 "m %" PRId64 "s", days, hours, minutes,
                  rest);
    return text;
}
