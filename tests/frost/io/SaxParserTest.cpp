/*
 * Drives SaxParser with small documents and compares the callbacks it makes with an expected list.
 * Recorder flattens elements, attributes and text into strings, so a whole parse can be compared
 * in one step. The nesting tests start a second parser inside a start callback, with the same
 * delegate, and check that the outer parse carries on afterwards whether or not the inner one
 * worked. The last test has every start callback open another parse, and relies on the parser's
 * own depth limit to end it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/io/SaxParser.h"
#include "TempDir.h"

using namespace frost;

namespace {

// Writes every event down as one line; runs of text calls merge into one
// "text:" line, and the number of calls is counted.
class Recorder : public SaxDelegate {
public:
    std::vector<std::string> events;
    int textCalls = 0;
    // Filled by start and end callbacks but not by text, so an index here matches the one in
    // events only up to the first text line.
    std::vector<void*> contexts;

    void onStartElement(void* ctx, const char* name, const char** attributes) override {
        contexts.push_back(ctx);
        std::string line = std::string("start:") + name;
        if (attributes) {
            // With no attributes the pointer itself is null, so a delegate has to test it before
            // reading the first entry.
            EXPECT_NE(attributes[0], nullptr) << "an attribute array is null when there are none";
            // Names and values alternate and a null name ends the array, hence steps of two.
            for (int i = 0; attributes[i]; i += 2) line += std::string(" ") + attributes[i] + "=" + attributes[i + 1];
        }
        events.push_back(line);
        lastWasText_ = false;
    }
    void onEndElement(void* ctx, const char* name) override {
        contexts.push_back(ctx);
        events.push_back(std::string("end:") + name);
        lastWasText_ = false;
    }
    // The piece is appended by its length, so nothing depends on a zero byte after it.
    void onText(void*, const char* text, int length) override {
        ++textCalls;
        if (!lastWasText_) events.push_back("text:");
        events.back().append(text, static_cast<std::size_t>(length));
        lastWasText_ = true;
    }

private:
    // True while the last event is a text line that may still grow. A start or end clears it, so
    // later text gets a line of its own.
    bool lastWasText_ = false;
};

// Makes a fresh parser for each call, so no state passes from one document to the next.
bool parse(SaxDelegate* delegate, const std::string& xml) {
    SaxParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    parser.setDelegate(delegate);
    return parser.parseText(xml.data(), xml.size());
}

TEST(SaxParser, ReportsElementsAttributesAndTextInOrder) {
    Recorder recorder;
    ASSERT_TRUE(parse(&recorder, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<map width=\"10\" height='4'>\n <layer name=\"a &amp; b &lt;c&gt; &quot;q&quot; &#65;\"/>"
                                 "<data>x</data></map>"));
    // The self-closed layer gives both a start and an end. White space inside the map is reported
    // as text, but the line break after the XML declaration is not. Entities and the character
    // number 65 are already decoded in the attribute.
    const std::vector<std::string> expected = {
        "start:map width=10 height=4", "text:\n ", "start:layer name=a & b <c> \"q\" A", "end:layer",
        "start:data", "text:x", "end:data", "end:map"};
    EXPECT_EQ(recorder.events, expected);
}

TEST(SaxParser, TextMayArriveInSeveralCalls) {
    Recorder recorder;
    std::string data;
    // 2000 times 5 characters make 10000 bytes of text in one element.
    for (int i = 0; i < 2000; ++i) data += "QUJD\n";
    ASSERT_TRUE(parse(&recorder, "<data>\n  " + data + "&amp;end</data>"));
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[1], "text:\n  " + data + "&end");
    // A delegate that treated one call as the whole text would lose data here, so it has to join
    // the pieces until the next start or end.
    EXPECT_GT(recorder.textCalls, 1);
}

TEST(SaxParser, MalformedTextIsRefusedWithALogLine) {
    // Among these are documents with no root, with two roots, with an open or wrongly nested
    // element, a repeated attribute, an undefined entity, and text outside any element.
    const std::vector<std::string> broken = {"",
                                             "   ",
                                             "<map>",
                                             "<map></layer>",
                                             "<map a='1' a='2'/>",
                                             "<a/><b/>",
                                             "<map>&nosuchentity;</map>",
                                             "plain words",
                                             "<map><layer></map></layer>"};
    for (const auto& xml : broken) {
        Recorder recorder;
        LogCapture log;
        EXPECT_FALSE(parse(&recorder, xml)) << xml;
        EXPECT_TRUE(log.contains("SaxParser")) << xml;
    }
}

TEST(SaxParser, InitAcceptsUtf8AndRefusesUnknownEncodings) {
    SaxParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    // The case of the encoding name does not matter.
    EXPECT_TRUE(parser.init("utf-8"));
    LogCapture log;
    EXPECT_FALSE(parser.init("KOI-9-UNKNOWN"));
    EXPECT_TRUE(log.contains("KOI-9-UNKNOWN"));
}

// Parses an external tile set from inside the start callback of the element
// that names it, with the same delegate, the way map loading does.
class NestingRecorder : public Recorder {
public:
    // Used only while innerFile is empty; otherwise the inner document is read from that file.
    std::string innerXml;
    std::string innerFile;
    // Stays false if no element starts an inner parse, so a true value also proves that the nested
    // branch ran.
    bool innerResult = false;

    void onStartElement(void* ctx, const char* name, const char** attributes) override {
        // Recorded before the inner parse begins, so the outer tileset line comes ahead of all
        // inner events.
        Recorder::onStartElement(ctx, name, attributes);
        // The inner document is itself a tileset, but its first attribute is "name", so it does
        // not start a further parse. Without this test on the attribute the nesting would go on.
        if (std::strcmp(name, "tileset") != 0 || !attributes || std::strcmp(attributes[0], "source") != 0) return;
        // The outer parser is still in the middle of its document, so the inner text gets a parser
        // object of its own.
        SaxParser inner;
        inner.init("UTF-8");
        inner.setDelegate(this);
        innerResult = innerFile.empty() ? inner.parseText(innerXml.data(), innerXml.size())
                                        : inner.parseFile(innerFile);
    }
};

const char* const kOuterMap =
    "<map><tileset source=\"set.tsx\"/><layer name=\"ground\"><data>AAAA</data></layer>"
    "<objectgroup name=\"things\"/></map>";
const char* const kTileSet = "<tileset name=\"snow\"><image source=\"snow.png\"/></tileset>";

const std::vector<std::string> kNestedEvents = {
    "start:map",
    "start:tileset source=set.tsx",
    // The inner document, parsed from inside the callback above.
    "start:tileset name=snow", "start:image source=snow.png", "end:image", "end:tileset",
    // The outer document carries on where it was.
    "end:tileset",
    "start:layer name=ground", "start:data", "text:AAAA", "end:data", "end:layer",
    "start:objectgroup name=things", "end:objectgroup",
    "end:map"};

TEST(SaxParser, ParseStartedFromACallbackLetsTheOuterParseContinue) {
    NestingRecorder recorder;
    recorder.innerXml = kTileSet;
    ASSERT_TRUE(parse(&recorder, kOuterMap));
    EXPECT_TRUE(recorder.innerResult);
    // The order proves the nesting: the inner lines stand between the start and the end of the
    // outer tileset.
    EXPECT_EQ(recorder.events, kNestedEvents);
    // The inner parser reports itself as the context, not the outer one.
    EXPECT_NE(recorder.contexts.front(), recorder.contexts[2]);
    // The first and last events both belong to the outer map. Index 2 is the inner tileset, after
    // the map and the outer tileset.
    EXPECT_EQ(recorder.contexts.front(), recorder.contexts.back());
}

TEST(SaxParser, NestedFileParseThroughTheSearchPaths) {
    test::TempDir root;
    root.write("tiled/map.tmx", kOuterMap);
    root.write("tiled/set.tsx", kTileSet);
    FileSystem* files = FileSystem::instance();
    const auto savedPaths = files->searchPaths();
    files->setSearchPaths({root.path()});

    NestingRecorder recorder;
    // The name is relative to the search path, not to the map, which itself says just "set.tsx".
    recorder.innerFile = "tiled/set.tsx";
    SaxParser outer;
    ASSERT_TRUE(outer.init("UTF-8"));
    outer.setDelegate(&recorder);
    EXPECT_TRUE(outer.parseFile("tiled/map.tmx"));
    EXPECT_TRUE(recorder.innerResult);
    EXPECT_EQ(recorder.events, kNestedEvents);

    // A failing inner parse does not spoil the outer one either.
    NestingRecorder missingInner;
    missingInner.innerFile = "tiled/missing.tsx";
    LogCapture log;
    SaxParser again;
    again.init("UTF-8");
    again.setDelegate(&missingInner);
    // The outer result covers only its own document; the inner failure shows in innerResult and
    // the log.
    EXPECT_TRUE(again.parseFile("tiled/map.tmx"));
    EXPECT_FALSE(missingInner.innerResult);
    EXPECT_TRUE(log.contains("tiled/missing.tsx"));
    // The last event is the end of the root element, so the outer parse ran to its end.
    EXPECT_EQ(missingInner.events.back(), "end:map");

    files->setSearchPaths(savedPaths);
}

TEST(SaxParser, MissingOrMalformedFileIsFalse) {
    test::TempDir root;
    // The layer is closed by the map's tag, so the file is found but is not well-formed.
    root.write("broken.tmx", "<map><layer></map>");
    FileSystem* files = FileSystem::instance();
    const auto savedPaths = files->searchPaths();
    files->setSearchPaths({root.path()});
    LogCapture log;
    Recorder recorder;
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegate(&recorder);
    EXPECT_FALSE(parser.parseFile("nothing-here.tmx"));
    EXPECT_FALSE(parser.parseFile("broken.tmx"));
    // The log line names the file, which the return value cannot do.
    EXPECT_TRUE(log.contains("broken.tmx"));
    files->setSearchPaths(savedPaths);
}

}  // namespace

namespace {

// A tile set that names itself: every start parses the same text again.
class SelfIncluder : public SaxDelegate {
public:
    // The number of start callbacks now on the stack: raised on entry and lowered once the inner
    // parse returns.
    int depth = 0;
    int deepest = 0;
    void onStartElement(void*, const char*, const char**) override {
        ++depth;
        deepest = std::max(deepest, depth);
        SaxParser inner;
        inner.init("UTF-8");
        inner.setDelegate(this);
        const std::string xml = "<tileset/>";
        // The result is not looked at, because the innermost call is expected to be refused. That
        // refusal is the only thing that ends the recursion.
        inner.parseText(xml.data(), xml.size());
        --depth;
    }
    void onEndElement(void*, const char*) override {}
    void onText(void*, const char*, int) override {}
};

TEST(SaxParser, EndlessSelfInclusionStopsWithALogLine) {
    SelfIncluder includer;
    LogCapture log;
    // The refusal at the deepest level does not travel outwards: the outermost parse still
    // succeeds.
    EXPECT_TRUE(parse(&includer, "<tileset/>"));
    // The outermost start counts as 1, so 16 parses are open at once and the seventeenth is
    // refused. Each level has its own parser object, so the limit has to be counted across
    // objects.
    EXPECT_EQ(includer.deepest, 16);
    EXPECT_TRUE(log.contains("nested"));
}

}  // namespace
