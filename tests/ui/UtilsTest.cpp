// Label and tab factories, node geometry and recursive switches, string
// helpers and the clock.
#include <gtest/gtest.h>

#include <ctime>

#include "frost/core/action/Actions.h"
#include "frost/render/SpriteFrame.h"
#include "ui/FLNodeUtils.h"
#include "ui/FLStringUtils.h"
#include "ui/FLSystemUtils.h"
#include "ui/FLUIInfo.h"
#include "ui/KWButton.h"
#include "ui/NodeUtils.h"
#include "UiTestSupport.h"

using frost::Rect;
using frost::Size;
using frost::Vec2;

namespace {

using UtilsTest = uitest::UiRoomTest;

// ---------------------------------------------------------------- factories

TEST_F(UtilsTest, AlignmentCodesGiveTheLabelAnchor) {
    // Each row holds the horizontal code, the vertical code and the anchor. The codes 0, 1, 2 mean
    // left, centre, right and top, centre, bottom, so the vertical code runs against the y axis: 0
    // gives y = 1. Unknown codes such as 7 and -1 fall back to the centre.
    const std::vector<std::tuple<int, int, Vec2>> cases = {
        {0, 0, {0, 1}}, {1, 1, {0.5f, 0.5f}}, {2, 2, {1, 0}}, {0, 1, {0, 0.5f}}, {2, 1, {1, 0.5f}},
        {7, -1, {0.5f, 0.5f}},
    };
    for (const auto& [first, second, anchor] : cases) {
        EXPECT_EQ(NodeUtils::getAnchor(first, second), anchor) << first << "," << second;
        EXPECT_EQ(NodeUtils::createTTFLabel("", 18, first, second, 0)->anchor(), anchor);
    }
}

TEST_F(UtilsTest, LabelFactoriesUseTheGameFonts) {
    frost::Label* label = NodeUtils::createTTFLabel("SeoulNamsan.ttf", 22, 0, 1, 1.5f);
    ASSERT_NE(label, nullptr);
    // The factory puts the fonts folder in front of the bare file name it is given.
    EXPECT_EQ(label->fontFile(), "fonts/SeoulNamsan.ttf");
    EXPECT_FLOAT_EQ(label->fontSize(), 22);
    EXPECT_EQ(label->text(), "");
    EXPECT_FLOAT_EQ(label->extraKerning(), 1.5f);

    EXPECT_EQ(NodeUtils::getNumberFontFile(38), "number/f_18x18_a.fnt");
    EXPECT_EQ(NodeUtils::getNumberFontFile(46), "number/f_22x24_a.fnt");
    EXPECT_EQ(NodeUtils::getNumberFontFile(52), "number/f_40x40_a.fnt");
    frost::ui::BitmapText* number = NodeUtils::createTextBMFont(39, 2, 1, -2);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->fontFile(), "number/f_18x18_b.fnt");
    EXPECT_FLOAT_EQ(number->renderer()->extraKerning(), -2);
    EXPECT_EQ(number->anchor(), Vec2(1, 0.5f));
    // 37 and 53 lie just outside the known tags 38 to 52. The factory still returns a widget, only
    // without a font file, so its callers get no null for a wrong tag.
    for (int tag : {37, 53}) {
        frost::ui::BitmapText* unknown = NodeUtils::createTextBMFont(tag, 1, 1, 0);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->fontFile(), "") << tag;
    }

    frost::Label* system = NodeUtils::createSystemFontLabel("hi", "Arial", 16, 0, 2, {80, 20},
                                                            frost::TextHAlignment::RIGHT,
                                                            frost::TextVAlignment::BOTTOM);
    // The codes 0 and 2 set the anchor to the lower left corner. The alignment of the text inside
    // its 80 x 20 box is a separate argument and does not follow from them.
    EXPECT_EQ(system->anchor(), Vec2(0, 0));
    EXPECT_EQ(system->hAlignment(), frost::TextHAlignment::RIGHT);
}

TEST_F(UtilsTest, SpriteFramesByNameFallBackToImageFiles) {
    const std::string file = uitest::writePng("frame_source.png", 30, 12);
    // Covers only the left 10 of the 30 columns, so that the cached frame cannot be confused with
    // one made from the whole picture.
    frost::SpriteFrame* cached = frost::SpriteFrame::create(frost::textureCache()->load(file), {0, 0, 10, 12});
    frost::SpriteFrameCache::instance()->addFrame("cached_frame", cached);

    EXPECT_EQ(NodeUtils::initSpriteFrameWithName(nullptr), nullptr);
    // The frame cache is asked first and hands back the very same object.
    EXPECT_EQ(NodeUtils::initSpriteFrameWithName("cached_frame"), cached);
    // A name that is not in the cache is loaded as an image file, and the new frame spans the
    // whole 30 x 12 picture.
    frost::SpriteFrame* whole = NodeUtils::initSpriteFrameWithName(file.c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect(), (Rect{0, 0, 30, 12}));
    EXPECT_EQ(NodeUtils::initSpriteFrameWithName("no_such_picture.png"), nullptr);
}

// ---------------------------------------------------------------- nodes

TEST_F(UtilsTest, TouchLockNodeTakesEveryTouch) {
    const std::string picture = uitest::writePng("lock_button.png", 90, 60);
    KWButton* button = KWButton::create(picture, "", "");
    button->setPosition(200, 200);
    scene->addChild(button);
    int touches = 0;
    button->setTouchHandler([&](frost::Object*, frost::ui::TouchEventType) { ++touches; });
    // Shows first that the handler can be reached at this point. Without this, the zero count
    // under the lock would prove nothing.
    tap({200, 200});
    EXPECT_GT(touches, 0);

    touches = 0;
    frost::ui::Widget* lock = FLNodeUtils::createTouchLockNode({0, 0, 0, 128});
    EXPECT_EQ(lock->contentSize(), Size(768, 480));
    EXPECT_EQ(lock->childCount(), 1u);
    // The z-order of 10 places the lock above the button. It covers the whole 768 x 480 design
    // area and so takes the touch before the button can.
    scene->addChild(lock, 10);
    tap({200, 200});
    EXPECT_EQ(touches, 0);

    EXPECT_EQ(FLNodeUtils::createWinSizeNode()->contentSize(), Size(768, 480));
    frost::Node* zero = FLNodeUtils::createZeroSizeNode();
    EXPECT_EQ(zero->contentSize(), Size::ZERO);
    EXPECT_EQ(zero->anchor(), Vec2(0, 0));
}

TEST_F(UtilsTest, VisibilityCountsEveryAncestor) {
    frost::Node* parent = frost::Node::create();
    frost::Node* child = frost::Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_TRUE(FLNodeUtils::hasVisibleParents(child));
    parent->setVisible(false);
    // The child's own flag was not changed, so the answer comes from walking up to its parent. A
    // null node has no ancestor that could hide it and counts as visible.
    EXPECT_FALSE(FLNodeUtils::hasVisibleParents(child));
    EXPECT_TRUE(FLNodeUtils::hasVisibleParents(nullptr));
}

TEST_F(UtilsTest, BoxesAndPolygonsAreInWorldPoints) {
    frost::Node* holder = frost::Node::create();
    holder->setPosition(100, 50);
    scene->addChild(holder);
    frost::Node* node = frost::Node::create();
    node->setContentSize({40, 20});
    node->setAnchor({0.5f, 0.5f});
    node->setPosition(10, 10);
    node->setScale(3);  // ignored by the box, applied by the polygon
    holder->addChild(node);

    // The node's centre is at (100 + 10, 50 + 10) = (110, 60) in the world, so its unscaled 40 x
    // 20 box spans x 90-130 and y 50-70.
    EXPECT_EQ(FLNodeUtils::getBoundingBoxInWorld(node), (Rect{90, 50, 40, 20}));
    // The two factors stretch the box about its centre: 80 x 10 around (110, 60) starts at (70,
    // 55).
    EXPECT_EQ(FLNodeUtils::getBoundingBoxInWorld(node, 2, 0.5f), (Rect{70, 55, 80, 10}));
    EXPECT_TRUE(FLNodeUtils::isPointInside(node, {130, 70}, false));  // the corner counts
    EXPECT_FALSE(FLNodeUtils::isPointInside(node, {140, 60}, false));
    // The last argument chooses the polygon instead of the box. With scale 3 the polygon spans x
    // 50-170, so a point outside the plain box is now inside.
    EXPECT_TRUE(FLNodeUtils::isPointInside(node, {140, 60}, true));

    node->setScale(1);
    node->setRotation(90);
    // The corners keep their order while turning. Corner 0 lies (-20, -10) from the centre, and a
    // clockwise quarter turn makes that (-10, 20), which is (100, 80) in the world.
    const FLNodeUtils::Polygon polygon = FLNodeUtils::getPolygon(node);
    ASSERT_EQ(polygon.size(), 4u);
    EXPECT_NEAR(polygon[0].x, 100, 1e-3);  // (0, 0) of a 40 x 20 node turned clockwise about its centre
    EXPECT_NEAR(polygon[0].y, 80, 1e-3);
    EXPECT_NEAR(polygon[2].x, 120, 1e-3);
    EXPECT_NEAR(polygon[2].y, 40, 1e-3);
    // The turned node spans x 100-120 and y 40-80. This point lies inside it but above the plain
    // box, while the next one lies in the plain box but beside the turned node.
    EXPECT_TRUE(FLNodeUtils::isPointInside(node, {110, 75}, true));
    EXPECT_FALSE(FLNodeUtils::isPointInside(node, {125, 60}, true));

    frost::Node* other = frost::Node::create();
    other->setContentSize({10, 10});
    other->setPosition(30, 30);
    holder->addChild(other);
    // The union uses the plain boxes and ignores the rotation of the first child: x 90-130 and y
    // 50-70 joined with x 130-140 and y 80-90. With the turned outline the result would be 40 x
    // 50.
    EXPECT_EQ(FLNodeUtils::getChildrenBoundingSize(holder), Size(50, 40));  // x 90-140, y 50-90
    EXPECT_EQ(FLNodeUtils::getChildrenBoundingSize(other), Size::ZERO);
}

TEST_F(UtilsTest, EvenOddRuleOnTheSquare) {
    const FLNodeUtils::Polygon square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The border is not treated evenly: a point on the right edge counts as inside, one on the
    // left edge does not.
    const std::vector<std::pair<Vec2, bool>> cases = {
        {{5, 5}, true}, {{15, 5}, false}, {{10, 5}, true}, {{0, 5}, false}, {{5, -1}, false},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(FLNodeUtils::containsPoint(square, point), inside) << point.x << "," << point.y;
    // One corner of the second polygon inside the square is enough. Only corners are tested and
    // not crossing edges: the line from (20, 20) to (-3, 3) passes through the square, yet the
    // next answer is false.
    EXPECT_TRUE(FLNodeUtils::containsPoint(square, FLNodeUtils::Polygon{{20, 20}, {3, 3}}));
    EXPECT_FALSE(FLNodeUtils::containsPoint(square, FLNodeUtils::Polygon{{20, 20}, {-3, 3}}));
    // The rectangle's corner (8, 8) lies in the square although most of its area does not.
    EXPECT_TRUE(FLNodeUtils::containsPoint(square, Rect{8, 8, 10, 10}));
    EXPECT_FALSE(FLNodeUtils::containsPoint(square, Rect{20, 0, 5, 5}));
    EXPECT_FALSE(FLNodeUtils::containsPoint(FLNodeUtils::Polygon{}, Vec2{1, 1}));
}

TEST_F(UtilsTest, RecursiveSwitchesReachTheWholeSubtree) {
    frost::Node* root = frost::Node::create();
    frost::Node* child = frost::Node::create();
    frost::Node* grandchild = frost::Node::create();
    child->addChild(grandchild);
    root->addChild(child);
    scene->addChild(root);
    // The action runs two levels below the root, so a switch that stopped at the direct children
    // would leave it moving.
    grandchild->runAction(frost::MoveTo::create(1, {60, 0}));
    frames(1);

    FLNodeUtils::recursivePause(root);
    EXPECT_TRUE(grandchild->isPaused());
    // Read after pausing, so that the ten frames below must leave exactly this position.
    const float stopped = grandchild->position().x;
    frames(10);
    EXPECT_FLOAT_EQ(grandchild->position().x, stopped);
    FLNodeUtils::recursiveResume(root);
    EXPECT_FALSE(child->isPaused());

    // No frame has run since the resume above, so the position remembered in stopped is still the
    // right reference for this second pair of switches.
    FLNodeUtils::recursivePauseSchedulerAndActions(root);
    frames(10);
    EXPECT_FLOAT_EQ(grandchild->position().x, stopped);
    FLNodeUtils::recursiveResumeSchedulerAndActions(root);
    frames(10);
    EXPECT_GT(grandchild->position().x, stopped);

    FLNodeUtils::recursiveCascadeOpacityEnabled(root, true);
    FLNodeUtils::recursiveCascadeColorEnabled(root, true);
    // The opacity reaches the grandchild only if the child in between cascades too, so the
    // displayed 100 proves that the whole chain was switched on.
    root->setOpacity(100);
    EXPECT_EQ(grandchild->displayedOpacity(), 100);
    EXPECT_TRUE(grandchild->colorCascades());
}

TEST_F(UtilsTest, UiInfoAppliesItsFieldsInOneCall) {
    frost::Node* node = frost::Node::create();
    node->setTag(9);
    scene->addChild(node, 4);
    // Visibility, anchor and position are moved away from the defaults first. Otherwise the checks
    // after the default FLUIInfo would pass even if it applied nothing.
    node->setVisible(false);
    node->setAnchor({0.5f, 0.5f});
    node->setPosition(3, 3);
    FLUIInfo().apply(node);  // tag and z-order left alone
    EXPECT_EQ(node->tag(), 9);
    EXPECT_EQ(node->zOrder(), 4);
    EXPECT_EQ(node->anchor(), Vec2(0, 0));
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_TRUE(node->isVisible());

    FLUIInfo(12, 7, {1, 1}, {40, 50}, "badge").apply(node);
    EXPECT_EQ(node->tag(), 12);
    EXPECT_EQ(node->zOrder(), 7);
    EXPECT_EQ(node->position(), Vec2(40, 50));
    // This form takes no z-order, and the tag -1 means that the node keeps the tag it has, here
    // 12.
    FLUIInfo(-1, {0, 1}, {5, 6}, "hidden", false).apply(node);
    EXPECT_EQ(node->tag(), 12);
    EXPECT_FALSE(node->isVisible());
}

// ---------------------------------------------------------------- strings and clock

TEST(FLStringUtilsTest, NumbersAsText) {
    // 999 and 1000 lie on either side of the first comma, and 100000 checks that a full leading
    // group gets no comma in front.
    for (const auto& [n, text] : std::vector<std::pair<uint64_t, std::string>>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {100000, "100,000"}})
        EXPECT_EQ(FLStringUtils::toCommaString(n), text);

    // The text form accepts digits only and at least one of them, so signs, blanks and the empty
    // string fail while leading zeros pass.
    EXPECT_FALSE(FLStringUtils::isInteger(std::string("")));
    EXPECT_TRUE(FLStringUtils::isInteger(std::string("007")));
    EXPECT_FALSE(FLStringUtils::isInteger(std::string("-1")));
    EXPECT_FALSE(FLStringUtils::isInteger(std::string("1 ")));
    EXPECT_TRUE(FLStringUtils::isInteger(2.0f));
    EXPECT_FALSE(FLStringUtils::isInteger(2.5f));
    // The float form tolerates a small fraction: 0.04 still counts as whole, 0.5 does not.
    EXPECT_TRUE(FLStringUtils::isInteger(2.04f));

    EXPECT_EQ(FLStringUtils::floatToString(2, 3.14159f), "3.14");
    // With a number of places the surplus digits are cut and not rounded, so 3.999 does not become
    // 4. Whole values lose their decimals altogether, and -1 places leaves 2.5 as it is.
    EXPECT_EQ(FLStringUtils::floatToString(2, 3.999f), "3.99");
    EXPECT_EQ(FLStringUtils::floatToString(2, 4.0f), "4");
    EXPECT_EQ(FLStringUtils::floatToString(-1, 2.5f), "2.5");
    // The format form rounds as printf does. 2.25 is exact in binary and lies halfway, so it goes
    // to the even digit and gives 2.2. Whole values are again shown without decimals.
    EXPECT_EQ(FLStringUtils::floatToString("%.1f", 2.25f), "2.2");
    EXPECT_EQ(FLStringUtils::floatToString("%.1f", 7.0f), "7");
    EXPECT_EQ(FLStringUtils::floatToString(1, -3.0f), "-3");
    EXPECT_EQ(FLStringUtils::toString(uint64_t{42}), "42");
    EXPECT_EQ(FLStringUtils::toString(1.0f / 3), "0.333333");
}

TEST(FLStringUtilsTest, ReplacingTrimmingAndCase) {
    // The search continues behind the inserted text. If it looked at that text again, replacing
    // "a" by "aa" would not come to an end. An empty search text leaves the input unchanged.
    EXPECT_EQ(FLStringUtils::replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(FLStringUtils::replaceAll("a-b-c", "-", ""), "abc");
    EXPECT_EQ(FLStringUtils::replaceAll("abc", "", "x"), "abc");
    // The ampersand has to be replaced before the other characters, or the ones in the new
    // entities would be encoded a second time.
    EXPECT_EQ(FLStringUtils::encodeHTMLEntities("a<b & 'c'>"), "a&lt;b &amp; &apos;c&apos;&gt;");
    EXPECT_EQ(FLStringUtils::encodeHTMLEntities("say \"hi\" & go"), "say &quot;hi&quot; &amp; go");

    EXPECT_EQ(FLStringUtils::trim("  x \n"), "x");
    // A text of nothing but blanks comes back unchanged and not empty, and a carriage return at
    // the end is kept.
    EXPECT_EQ(FLStringUtils::trim(" \t "), " \t ");
    EXPECT_EQ(FLStringUtils::trim("x\r"), "x\r");
    EXPECT_EQ(FLStringUtils::trimLeft("\v\tx "), "x ");
    EXPECT_EQ(FLStringUtils::trimRight(" x\n\n"), " x");

    // Only the ASCII letters change. The bytes of the accented letter pass through untouched.
    EXPECT_EQ(FLStringUtils::toUpper("abc-é"), "ABC-é");
    EXPECT_EQ(FLStringUtils::toLower("HeLLo"), "hello");
}

TEST(FLStringUtilsTest, SplittingJoiningAndCharacters) {
    using Pieces = std::vector<std::string>;
    // Empty pieces at the front and in the middle are kept, but a separator at the very end adds
    // no empty piece, and an empty text gives no pieces at all.
    EXPECT_EQ(FLStringUtils::split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(FLStringUtils::split("a,b,", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(FLStringUtils::split(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(FLStringUtils::split("", ','), Pieces{});
    EXPECT_EQ(FLStringUtils::insert({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(FLStringUtils::insert({}, ","), "");

    // Counts characters and not bytes: the accented letter takes two bytes in UTF-8, so six bytes
    // make five characters.
    EXPECT_EQ(FLStringUtils::calcCharCount("h\xC3\xA9llo"), 5u);
    // The explicit length keeps the zero byte in the string. Counting stops there, after two
    // characters.
    EXPECT_EQ(FLStringUtils::calcCharCount(std::string("ab\0cd", 5)), 2u);
    EXPECT_EQ(FLStringUtils::toArray("a\xC3\xA9"), (Pieces{"a", "\xC3\xA9"}));
    EXPECT_EQ(FLStringUtils::toArray("\xED\x95\x9C!"), (Pieces{"\xED\x95\x9C", "!"}));
    EXPECT_EQ(FLStringUtils::toArray(""), Pieces{});

    const std::vector<char> bytes{'o', 'k', '\0', 'x'};
    // Unlike the counting above, this conversion copies all four bytes, including the zero and
    // what follows it.
    EXPECT_EQ(FLStringUtils::toString(&bytes), std::string("ok\0x", 4));
}

TEST_F(UtilsTest, TextFilesAndPicturesFromBytes) {
    const std::string path = uitest::scratchDir() + "note.txt";
    FLStringUtils::writeTextFile(path, "first");
    // The second write replaces the contents of the file and does not append to them.
    FLStringUtils::writeTextFile(path, "line one\nline two");
    EXPECT_EQ(FLStringUtils::readTextFile(path), "line one\nline two");
    EXPECT_EQ(FLStringUtils::readTextFile(uitest::scratchDir() + "missing.txt"), "");

    const std::string png = frost::FileSystem::instance()->readText(uitest::writePng("bytes.png", 12, 7));
    const std::vector<char> bytes(png.begin(), png.end());
    frost::Texture* texture = FLStringUtils::toTexture(&bytes);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->contentSize(), Size(12, 7));
    // The first 20 bytes hold the PNG signature but end within the image header, so decoding must
    // fail and give null instead of a texture.
    const std::vector<char> broken(bytes.begin(), bytes.begin() + 20);
    EXPECT_EQ(FLStringUtils::toTexture(&broken), nullptr);
}

TEST(FLSystemUtilsTest, ClockReadings) {
    const double before = static_cast<double>(std::time(nullptr));
    const double millis = FLSystemUtils::getCurrentTimeMillis();
    // std::time counts whole seconds, so the limits leave a second below and two above for the
    // fraction and for the time the test itself takes.
    EXPECT_GE(millis / 1000, before - 1);
    EXPECT_LE(millis / 1000, before + 2);
    EXPECT_NEAR(FLSystemUtils::getCurrentTimeSeconds(), millis / 1000, 1.0);

    const std::tm* now = FLSystemUtils::getCurrentTime();
    ASSERT_NE(now, nullptr);
    const std::string year = FLSystemUtils::getCurrentTimeString("%Y");
    // tm_year counts from 1900.
    EXPECT_EQ(year, std::to_string(now->tm_year + 1900));
    EXPECT_EQ(FLSystemUtils::getCurrentTimeString(std::string(100, 'x')), "");  // does not fit
}

}  // namespace
