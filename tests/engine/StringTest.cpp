/*
 * Compares the engine's string, number-formatting and date helpers with literal expected results.
 * Most tests walk a local table of inputs, with a trace that names the failing input. Tests that
 * change the process-wide locale do it through a guard that puts the former one back, so the tests
 * that follow are not affected. The date tests take one snapshot of the clock and check its fields
 * against the C library's reading of that same instant, so they hold in whatever time zone and at
 * whatever moment they run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <regex>
#include <string>
#include <vector>

#include "engine/KWDate.h"
#include "engine/KWString.h"
#include "engine/KWStringUtils.h"

using namespace nsKWEngine;

namespace {

std::vector<std::string> texts(const std::vector<KWString>& pieces) {
    std::vector<std::string> out;
    for (const auto& piece : pieces) out.push_back(piece.str());
    return out;
}

// A locale that groups by three with '.' and uses ',' as the decimal point,
// as many European locales do.
struct DottedGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // One byte of value 3 is the group size, counted from the right, and the last size repeats: a
    // stream using this facet prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// std::locale::global returns the locale it replaces, which is kept here and put back at the end
// of the scope, even when a test leaves early.
class GlobalLocaleGuard {
public:
    explicit GlobalLocaleGuard(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~GlobalLocaleGuard() { std::locale::global(previous_); }
private:
    std::locale previous_;
};

}  // namespace

TEST(KWString, SplitReadsPiecesLikeLines) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> pieces;
    };
    // A separator ends a piece, so a trailing one adds nothing: "a," gives one piece. Leading and
    // doubled separators do give empty pieces, and empty text gives no piece at all.
    const Case cases[] = {
        {"a,b", ',', {"a", "b"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,", ',', {"a"}},
        {"a,b,", ',', {"a", "b"}},
        {",a", ',', {"", "a"}},
        {"", ',', {}},
        {"abc", ',', {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(texts(KWString(c.text).split(c.separator)), c.pieces);
    }
    EXPECT_EQ(texts(KWString("one\ntwo\n").lines()), (std::vector<std::string>{"one", "two"}));
}

TEST(KWString, HashIsDjb2OverSignedBytes) {
    EXPECT_EQ(KWString("").hash(), 5381u);
    // Each byte multiplies the running value by 33 and is then added: 5381 * 33 + 97 = 177670.
    EXPECT_EQ(KWString("a").hash(), 5381u * 33u + 97u);
    EXPECT_EQ(KWString("ab").hash(), (5381u * 33u + 97u) * 33u + 98u);
    // Sign extension makes this 177572; reading the byte as 255 would give 177828 and change the
    // hash of non-ASCII text.
    EXPECT_EQ(KWString("\xFF").hash(), 5381u * 33u - 1u);  // a high byte counts as -1
}

TEST(KWString, ReplaceContainsConcatCharAt) {
    EXPECT_EQ(KWString("a-b-c").replace("-", "+").str(), "a+b+c");
    EXPECT_EQ(KWString("aaa").replace("a", "aa").str(), "aaaaaa");  // scans on after each insert
    // An empty search text counts as no match, so the string comes back unchanged.
    EXPECT_EQ(KWString("abc").replace("", "x").str(), "abc");
    EXPECT_TRUE(KWString("snowball").contains("ball"));
    EXPECT_FALSE(KWString("snow").contains("ball"));
    EXPECT_EQ(KWString("snow").concat("ball").str(), "snowball");
    EXPECT_EQ(KWString("ab").charAt(1), 'b');
    // An index equal to the length gives a zero character, so a caller can scan until it meets
    // one.
    EXPECT_EQ(KWString("ab").charAt(2), '\0');
    EXPECT_TRUE(KWString("a") < KWString("b"));
    EXPECT_TRUE(KWString("\x7F") < KWString("\x80"));  // byte-wise, unsigned
    // The cast fixes the argument type as a C string; a null one is taken as empty text.
    EXPECT_EQ(KWString(static_cast<const char*>(nullptr)).length(), 0u);
}

TEST(KWString, ToFloatReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        float value;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that cannot
    // continue the number, and text without a leading number gives 0.
    const Case cases[] = {{"2.5kg", 2.5f}, {"  -3", -3.0f}, {"+4.25", 4.25f}, {"1e2", 100.0f},
                          {"abc", 0.0f},   {"", 0.0f},      {".5", 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(KWString(c.text).toFloat(), c.value);
    }
    // Under this locale '.' separates groups, so a parser that followed it would not read 1.5. The
    // locale owns the facet and deletes it, so the bare new needs no matching delete.
    GlobalLocaleGuard guard(std::locale(std::locale::classic(), new DottedGrouping));
    EXPECT_FLOAT_EQ(KWString("1.5").toFloat(), 1.5f);
}

TEST(KWString, WithFormatIsCutTo255Bytes) {
    EXPECT_EQ(KWString::withFormat("%s_%d", "tile", 7).str(), "tile_7");
    const std::string longText(400, 'x');
    EXPECT_EQ(KWString::withFormat("%s", longText.c_str()).length(), 255u);
}

TEST(KWString, FromFileReadsTheWholeFile) {
    const auto path = std::filesystem::temp_directory_path() / "kw_string_from_file.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // file is read back.
    std::ofstream(path) << "line one\nline two";
    EXPECT_EQ(KWString::fromFile(path.string()).str(), "line one\nline two");
    std::filesystem::remove(path);
}

TEST(KWStringUtils, NumberFormatting) {
    EXPECT_EQ(KWStringUtils::int32ToString(-42), "-42");
    // Two digits are a minimum width, so 7 gains a zero while 123 is not cut.
    EXPECT_EQ(KWStringUtils::int32ToString2(7), "07");
    EXPECT_EQ(KWStringUtils::int32ToString2(123), "123");
    EXPECT_EQ(KWStringUtils::uint32ToString(4294967295u), "4294967295");
    EXPECT_EQ(KWStringUtils::uint64ToString(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(KWStringUtils::float32ToString(1.5f), "1.500000");
    EXPECT_EQ(KWStringUtils::float32ToString(-0.25f), "-0.250000");
    // Longer than the old 32-byte buffer, written in full.
    EXPECT_EQ(KWStringUtils::float32ToString(1e30f).size(), std::string("1000000015047466219876688855040.000000").size());
}

TEST(KWStringUtils, TrimZfillAndSplit) {
    // Only the run at the very end is stripped: "1.500" loses two zeros, while "100a" ends in
    // another character and keeps both of its own.
    EXPECT_EQ(KWStringUtils::trimCharacterFromLast("1.500", '0'), "1.5");
    EXPECT_EQ(KWStringUtils::trimCharacterFromLast("000", '0'), "");
    EXPECT_EQ(KWStringUtils::trimCharacterFromLast("", '0'), "");
    EXPECT_EQ(KWStringUtils::trimCharacterFromLast("100a", '0'), "100a");

    struct ZfillCase {
        const char* text;
        int width;
        const char* padded;
    };
    // The width includes a leading minus, and the zeros go behind it: "-5" at width 4 becomes
    // "-005". A minus elsewhere is an ordinary character, and text that already fills the width is
    // left alone.
    const ZfillCase zfills[] = {{"12", 5, "00012"}, {"-5", 4, "-005"}, {"12345", 3, "12345"},
                                {"", 2, "00"},      {"7", 0, "7"},      {"5-", 4, "005-"}};
    for (const auto& c : zfills) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        KWStringUtils::zfill(&s, c.width);
        EXPECT_EQ(s, c.padded);
    }
    KWStringUtils::zfill(nullptr, 4);  // nothing to pad

    struct SplitCase {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    // Unlike KWString::split, a trailing delimiter gives an empty last piece and empty text gives
    // one empty piece. An empty delimiter returns the text whole.
    const SplitCase splits[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"tiled/map_01.tmx", "/", {"tiled", "map_01.tmx"}},
        {"map_01.tmx", ".", {"map_01", "tmx"}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : splits) {
        SCOPED_TRACE(c.text);
        // The leftover entry shows that split replaces what the vector held instead of appending
        // to it.
        std::vector<std::string> out = {"stale"};
        KWStringUtils::split(out, c.text, c.delimiter);
        EXPECT_EQ(out, c.pieces);
    }
}

TEST(KWStringUtils, CaseSearchAndReplace) {
    std::string s = "Snow\xC3\xA9 Run";
    KWStringUtils::toUpper(s);
    EXPECT_EQ(s, "SNOW\xC3\xA9 RUN");  // UTF-8 bytes untouched
    KWStringUtils::toLower(s);
    EXPECT_EQ(s, "snow\xC3\xA9 run");
    EXPECT_EQ(KWStringUtils::indexOf("snowball", "ball"), 4);
    EXPECT_EQ(KWStringUtils::indexOf("snow", "ball"), -1);
    EXPECT_EQ(KWStringUtils::replace("1,000,000", ",", ""), "1000000");
}

TEST(KWStringUtils, FormatWithCommasGroupsBy3) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Digits are grouped without the sign, so -100 does not become "-,100". The smallest int64_t
    // needs care because its magnitude does not fit the type and plain negation would overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-100, "-100"},
        {4294967295LL, "4,294,967,295"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(KWStringUtils::FormatWithCommas(c.value, ""), c.text);
}

TEST(KWStringUtils, FormatWithCommasIgnoresTheProcessLocale) {
    GlobalLocaleGuard guard(std::locale(std::locale::classic(), new DottedGrouping));
    // Taking the separators from the global locale would give "1.234.567" here and "2,500000"
    // below.
    EXPECT_EQ(KWStringUtils::FormatWithCommas(1234567, ""), "1,234,567");
    EXPECT_EQ(KWStringUtils::float32ToString(2.5f), "2.500000");
}

TEST(KWDate, CalendarFieldsDescribeTheSnapshot) {
    KWDate date;
    const double now = date.getTime();
    EXPECT_GT(now, 1.6e12);  // after 2020
    // getTime() counts milliseconds, while localtime_r wants whole seconds.
    const std::time_t seconds = static_cast<std::time_t>(now / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C struct counts years from 1900 and months from 0; KWDate gives the full year and months
    // from 1. The weekday below needs no shift, with Sunday as 0.
    EXPECT_EQ(date.getYear(), local.tm_year + 1900);
    EXPECT_EQ(date.getMonth(), local.tm_mon + 1);
    EXPECT_EQ(date.getDay(), local.tm_mday);
    EXPECT_EQ(date.getWeek(), local.tm_wday);
    EXPECT_EQ(date.getHours(), local.tm_hour);
    EXPECT_EQ(date.getMinutes(), local.tm_min);
    EXPECT_EQ(date.getSeconds(), local.tm_sec);
    EXPECT_GE(date.getMicroseconds(), 0);
    EXPECT_LT(date.getMicroseconds(), 1000000);
    // Both values must come from the same instant: 123456 microseconds go with a millisecond
    // remainder of 123.
    EXPECT_EQ(std::fmod(now, 1000.0), double(date.getMicroseconds() / 1000));
}

TEST(KWDate, SettersChangeOneFieldAndKeepTheTime) {
    KWDate date;
    const double time = date.getTime();
    // The setters return the stored time unchanged, so after a call the fields no longer need to
    // describe that time.
    EXPECT_EQ(date.setMonth(2), time);
    EXPECT_EQ(date.getMonth(), 2);
    EXPECT_EQ(date.setYear(2031), time);
    EXPECT_EQ(date.getYear(), 2031);
    date.setDay(9);
    date.setHours(7);
    date.setMinutes(5);
    date.setSeconds(3);
    // The weekday is checked for its shape only. The day is padded with a blank and the clock
    // fields with zeros, as asctime does, and a newline ends the text.
    EXPECT_TRUE(std::regex_match(date.description(), std::regex("[A-Z][a-z]{2} Feb  9 07:05:03 2031\n")));
    date.setMonth(13);
    date.setYear(123456);
    // The setters take out-of-range values as they are: month 13 has no name and prints as
    // question marks, and a six-digit year is written in full.
    EXPECT_TRUE(std::regex_match(date.description(), std::regex("[A-Z][a-z]{2} \\?\\?\\?  9 07:05:03 123456\n")));
}
