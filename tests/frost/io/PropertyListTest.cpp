/*
 * Turns property list text into Value trees and checks the type and content of each kind of
 * element. Most tests parse from memory through the local parse() helper; the last one goes
 * through FileSystem::readPropertyList(), which returns only a dictionary and so gives an empty
 * map for other roots. Two sheet layouts, one with plain numbers and one with rectangles as text,
 * serve as samples. Text that is not well-formed gives a null Value, while a misplaced entry costs
 * only that entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/io/PropertyList.h"
#include "TempDir.h"

using namespace frost;

namespace {

// Leaves the plist element open, so whatever is appended has to end with its closing tag.
const char* const kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Format 0: numbers per frame.
const std::string kFormat0 = std::string(kHeader) + R"(<dict>
    <key>frames</key>
    <dict>
        <key>coin_00.png</key>
        <dict>
            <key>x</key><integer>2</integer>
            <key>y</key><integer>40</integer>
            <key>width</key><integer>30</integer>
            <key>height</key><integer>32</integer>
            <key>offsetX</key><real>-1.5</real>
            <key>offsetY</key><real>0</real>
            <key>originalWidth</key><integer>34</integer>
            <key>originalHeight</key><integer>32</integer>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>0</integer>
    </dict>
</dict>
</plist>
)";

// Format 2: rectangles as text, a rotation flag, texture name in the metadata.
const std::string kFormat2 = std::string(kHeader) + R"(<dict>
    <key>frames</key>
    <dict>
        <key>tavo_run_00.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{54,74}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{54,74}</string>
        </dict>
        <key>tavo_run_01.png</key>
        <dict>
            <key>frame</key><string>{{58,2},{54,74}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{56,78}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>c_tavo.png</string>
        <key>size</key><string>{128,128}</string>
        <key>smartupdate</key><string>$TexturePacker:SmartUpdate:abc &amp; def$</string>
    </dict>
</dict>
</plist>
)";

// Hands over the exact length of the text, so the end is known without a terminating zero.
Value parse(const std::string& text) { return parsePropertyList(text.data(), text.size()); }

TEST(PropertyList, NumericSheetFormat) {
    const Value root = parse(kFormat0);
    ASSERT_EQ(root.type(), Value::Type::MAP);
    const ValueMap& frame = valueAt(valueAt(root.map(), "frames").map(), "coin_00.png").map();
    // The sample frame has eight keys, so a lost or doubled entry would change this count.
    EXPECT_EQ(frame.size(), 8u);
    EXPECT_EQ(valueAt(frame, "x"), Value(2));
    EXPECT_EQ(valueAt(frame, "y"), Value(40));
    // An integer element becomes INT and not a floating-point value; the type is checked apart
    // from the number.
    EXPECT_EQ(valueAt(frame, "width").type(), Value::Type::INT);
    // -1.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(valueAt(frame, "offsetX"), Value(-1.5));
    EXPECT_EQ(valueAt(frame, "originalWidth").toInt(), 34);
    EXPECT_EQ(valueAt(valueAt(root.map(), "metadata").map(), "format"), Value(0));
}

TEST(PropertyList, TextSheetFormatWithFlagsAndEntities) {
    const Value root = parse(kFormat2);
    ASSERT_EQ(root.type(), Value::Type::MAP);
    const ValueMap& frames = valueAt(root.map(), "frames").map();
    // An assertion that stops the test, since the lookups below make no sense if a frame is
    // missing.
    ASSERT_EQ(frames.size(), 2u);
    const ValueMap& first = valueAt(frames, "tavo_run_00.png").map();
    // Rectangles, points and sizes stay plain text. The parser does not split them into numbers,
    // so that is left to whoever reads the sheet.
    EXPECT_EQ(valueAt(first, "frame"), Value("{{2,2},{54,74}}"));
    // The flag comes from the element's name, as the element holds no text.
    EXPECT_EQ(valueAt(first, "rotated"), Value(true));
    const ValueMap& second = valueAt(frames, "tavo_run_01.png").map();
    EXPECT_EQ(valueAt(second, "offset"), Value("{1,-2}"));
    EXPECT_EQ(valueAt(second, "rotated"), Value(false));
    EXPECT_EQ(valueAt(second, "sourceSize"), Value("{56,78}"));
    const ValueMap& metadata = valueAt(root.map(), "metadata").map();
    EXPECT_EQ(valueAt(metadata, "format").toInt(), 2);
    EXPECT_EQ(valueAt(metadata, "textureFileName"), Value("c_tavo.png"));
    // The entity in the source becomes a plain ampersand, and the text on both sides of it ends up
    // in one string.
    EXPECT_EQ(valueAt(metadata, "smartupdate"), Value("$TexturePacker:SmartUpdate:abc & def$"));
}

TEST(PropertyList, ArraysNestingAndTheRemainingKinds) {
    const Value root = parse(std::string(kHeader) + R"(<dict>
        <key>list</key>
        <array>
            <integer>7</integer>
            <string>  spaced  </string>
            <array><real>2.5</real><dict><key>deep</key><true/></dict></array>
            <string/>
        </array>
        <key>big</key><integer>5000000000</integer>
        <key>when</key><date>2024-01-02T03:04:05Z</date>
        <key>blob</key><data>
            TWFu
        </data>
        <key>empty</key><dict/>
    </dict></plist>)");
    ASSERT_EQ(root.type(), Value::Type::MAP);
    const ValueList& list = valueAt(root.map(), "list").list();
    // Four entries: the line breaks and indentation between the elements add none.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], Value(7));
    // Spaces inside a string element are content and are not trimmed.
    EXPECT_EQ(list[1], Value("  spaced  "));
    // The inner array mixes a number and a dictionary, so containers have to nest in either order
    // and return to the right parent when they close.
    ASSERT_EQ(list[2].list().size(), 2u);
    EXPECT_EQ(list[2].list()[0], Value(2.5));
    EXPECT_EQ(valueAt(list[2].list()[1].map(), "deep"), Value(true));
    // A self-closed string still takes its place in the list, as an empty string and not as null.
    EXPECT_EQ(list[3], Value(""));
    // 5000000000 is above 2147483647, the largest 32-bit signed integer, so it arrives as a
    // floating-point value instead of wrapping round.
    EXPECT_EQ(valueAt(root.map(), "big"), Value(5000000000.0));
    // Dates are not interpreted; the text is passed on as written.
    EXPECT_EQ(valueAt(root.map(), "when"), Value("2024-01-02T03:04:05Z"));
    // Base64 packs three bytes into four characters, so "TWFu" decodes to the three letters "Man".
    // The line breaks and spaces around it are skipped.
    EXPECT_EQ(valueAt(root.map(), "blob"), Value("Man"));
    // An empty dictionary keeps its type and can be told from a missing key.
    EXPECT_EQ(valueAt(root.map(), "empty").type(), Value::Type::MAP);
}

TEST(PropertyList, BrokenListsGiveNullOrSkipTheBadEntry) {
    {
        LogCapture log;
        // The string element is closed by the wrong tag. Such text gives null as a whole, not the
        // part read up to the error.
        EXPECT_TRUE(parse(std::string(kHeader) + "<dict><key>a</key><string>x</dict></plist>").isNull());
        EXPECT_TRUE(log.contains("PropertyList"));
    }
    {
        // A value with no key is dropped; the rest of the dictionary stays.
        LogCapture log;
        // There is no XML declaration or document type here, and the list is still read.
        const Value root = parse("<plist><dict><string>lost</string><key>kept</key><integer>1</integer></dict></plist>");
        ASSERT_EQ(root.type(), Value::Type::MAP);
        // Only "kept" remains; the value without a key must not take the key that follows it.
        EXPECT_EQ(root.map().size(), 1u);
        EXPECT_EQ(valueAt(root.map(), "kept"), Value(1));
        EXPECT_TRUE(log.contains("without a <key>"));
    }
}

TEST(PropertyList, ReadFromTheSearchPaths) {
    test::TempDir root;
    root.write("plist/c_tavo.plist", kFormat2);
    // A well-formed list whose root is an array, so parsing succeeds and only the demand for a
    // dictionary fails.
    root.write("plist/list.plist", std::string(kHeader) + "<array><integer>1</integer></array></plist>");
    root.write("plist/broken.plist", "<plist><dict>");
    FileSystem* files = FileSystem::instance();
    // These tests have no fixture to restore the shared instance, so the paths are copied here and
    // put back at the end.
    const auto savedPaths = files->searchPaths();
    files->setSearchPaths({root.path()});

    const ValueMap sheet = files->readPropertyList("plist/c_tavo.plist");
    EXPECT_EQ(valueAt(sheet, "frames").map().size(), 2u);
    EXPECT_EQ(valueAt(valueAt(sheet, "metadata").map(), "textureFileName"), Value("c_tavo.png"));

    LogCapture log;
    EXPECT_TRUE(files->readPropertyList("plist/list.plist").empty());
    EXPECT_TRUE(log.contains("does not hold a dictionary"));
    // The text stops before its elements are closed, and the caller gets an empty map, just as for
    // the wrong root type. Only the log tells the cases apart.
    EXPECT_TRUE(files->readPropertyList("plist/broken.plist").empty());
    EXPECT_TRUE(log.contains("broken.plist"));
    // Reached even after a failed check, because the EXPECT macros let the test run on.
    files->setSearchPaths(savedPaths);
}

}  // namespace
