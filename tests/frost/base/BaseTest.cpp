/*
 * Checks the base types: reference counting with the autorelease pool, RefVector, Value, geometry
 * and log capture. The ownership tests use objects that add to a counter of the test when
 * destroyed, so each step can state how many have died. No frame runs here, so those tests that
 * autorelease objects drain the pool themselves. The Value tests mostly run tables of inputs
 * against the expected result of each conversion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Geometry.h"
#include "frost/base/Log.h"
#include "frost/base/Object.h"
#include "frost/base/RefVector.h"
#include "frost/base/Value.h"

using namespace frost;

namespace {
// Counts its destruction in an int owned by the test, which must outlive the object.
struct Tracked : Object {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};
}  // namespace

TEST(Object, AutoreleasedObjectLivesUntilTheDrain) {
    int deaths = 0;
    auto* object = autoreleased(new Tracked(&deaths));
    // autoreleased adds no reference of its own: the pool takes over the one from new.
    EXPECT_EQ(object->referenceCount(), 1u);
    object->retain();
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, DrainReleasesOncePerAutoreleaseAndFollowsDestructorChains) {
    int deaths = 0;
    // Its destructor puts a new object into the pool while the pool is being drained.
    struct Chain : Tracked {
        using Tracked::Tracked;
        ~Chain() override { autoreleased(new Tracked(deaths_)); }
    };
    auto* object = new Chain(&deaths);
    // The count is now 2, and the two autorelease calls below queue two releases of the same
    // object.
    object->retain();
    object->autorelease();
    object->autorelease();
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 2);  // the chain and the object its destructor made
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST(RefVector, RetainsOnInsertAndReleasesOnEraseClearAndCopyDestruction) {
    int deaths = 0;
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    {
        RefVector<Tracked*> list;
        list.push(a);
        list.insert(0, b);
        // After these two releases the list is the only owner of both objects.
        a->release();
        b->release();
        EXPECT_EQ(list.indexOf(b), 0);
        EXPECT_EQ(list.indexOf(a), 1);
        {
            // The copy retains each element too, so a survives its removal from list until
            // snapshot is destroyed.
            RefVector<Tracked*> snapshot = list;
            EXPECT_EQ(a->referenceCount(), 2u);
            list.erase(a);
            EXPECT_EQ(deaths, 0);
        }
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(list.contains(a));
    }
    EXPECT_EQ(deaths, 2);
}

TEST(Value, ConversionsFollowTheLeadingNumberRules) {
    struct Case { Value value; int asInt; float asFloat; bool asBool; const char* asText; };
    // Truth follows the text, not the number: abc converts to 0 but is true, and in this table
    // only a null value, 0 and false are false.
    const Case cases[] = {
        {Value(), 0, 0.f, false, ""},
        {Value("96"), 96, 96.f, true, "96"},
        {Value("12.7"), 12, 12.7f, true, "12.7"},
        {Value("abc"), 0, 0.f, true, "abc"},
        {Value("0"), 0, 0.f, false, "0"},
        {Value("false"), 0, 0.f, false, "false"},
        {Value("0.5"), 0, 0.5f, true, "0.5"},
        {Value(true), 1, 1.f, true, "true"},
        {Value(7.9), 7, 7.9f, true, "7.9"},
        {Value(-3), -3, -3.f, true, "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toInt(), c.asInt) << c.asText;
        EXPECT_FLOAT_EQ(c.value.toFloat(), c.asFloat) << c.asText;
        EXPECT_EQ(c.value.toBool(), c.asBool) << c.asText;
        EXPECT_EQ(c.value.toString(), c.asText);
    }
}

TEST(Value, TextIsReadAsADecimalNumberWhateverFollowsIt) {
    struct Case { const char* text; int asInt; double asDouble; };
    // Integers stop at the exponent while doubles read it, so 1e3 gives 1 and 1000. Integers
    // beyond the range clamp to its limits.
    const Case cases[] = {
        {"1e", 1, 1.0},           {"2.5px", 2, 2.5},  {"  7", 7, 7.0},    {"+4", 4, 4.0},
        {"-.5", 0, -0.5},         {"1e3", 1, 1000.0}, {"0x10", 0, 0.0},   {"inf", 0, 0.0},
        {"nan", 0, 0.0},          {".", 0, 0.0},      {"- 4", 0, 0.0},    {"", 0, 0.0},
        {"99999999999", 2147483647, 99999999999.0},   {"-99999999999", -2147483647 - 1, -99999999999.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.text).toInt(), c.asInt) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(Value(c.text).toDouble(), c.asDouble) << '"' << c.text << '"';
    }
}

TEST(Value, NumbersPrintTheirShortestTextAndClampToInt) {
    // The float nearest to 0.1 is slightly larger, but the shortest text that still identifies it
    // is printed.
    EXPECT_EQ(Value(0.1f).toString(), "0.1");
    EXPECT_EQ(Value(96.5f).toString(), "96.5");
    EXPECT_EQ(Value(3.0f).toString(), "3");
    EXPECT_EQ(Value(0.1).toString(), "0.1");
    EXPECT_EQ(Value(-0.25).toString(), "-0.25");
    // Converting an out of range double to int directly is undefined in C++, so the limits are
    // checked here, with 0 for NaN.
    EXPECT_EQ(Value(3e10).toInt(), 2147483647);
    EXPECT_EQ(Value(-3e10f).toInt(), -2147483647 - 1);
    EXPECT_EQ(Value(std::nan("")).toInt(), 0);
}

TEST(Value, CopiesAreDeepAndMissingKeysAreNull) {
    ValueMap inner{{"x", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}});
    Value copy = original;
    copy.map()["inner"].map()["x"] = Value(2);
    EXPECT_EQ(valueAt(original.map(), "inner").map().at("x").toInt(), 1);
    EXPECT_TRUE(valueAt(original.map(), "missing").isNull());
    // Asking a value that is not a map for its map gives an empty one.
    EXPECT_TRUE(Value(5).map().empty());
}

TEST(Geometry, RectContainsItsEdgesAndTransformsCompose) {
    const Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_FALSE(r.contains({10.01f, 5}));
    // The right-hand transform applies first: (1, 0) rotates to (0, -1), and the translation then
    // moves it to (5, -1).
    const auto t = AffineTransform::translation(5, 0) * AffineTransform::rotation(90);
    const Vec2 p = t.transformPoint({1, 0});  // clockwise: +x turns to -y
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
    const Vec2 back = t.inverse().transformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(Log, CaptureSeesFormattedLinesAndPassesTextThroughArguments) {
    LogCapture capture;
    // The argument looks like a format itself. It must come out as plain text, since formatting
    // the result a second time would act on its %s and %n.
    frost::log("value %d of %s", 3, "%s%n");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "value 3 of %s%n");
}
