// Which names are valid UTF-8: a name that is not shows U+FFFD for each stray byte.

#include "report/text/shown_name.h"
#include "report/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, FindsAFaultWhereverItLies) {
    // Long runs of ASCII are checked several bytes at a time: each fault is put at every
    // place in and after such a run.
    const char* const faults[] = {
        "\xFF",             // a byte that starts nothing
        "\x80",             // a lone continuation byte
        "\xC3",             // a sequence cut short by the end
        "\xC0\xAF",         // an overlong form
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
    };
    const std::string ascii = "textures/ground_0123.png";
    for (const char* fault : faults) {
        for (std::size_t at = 0; at <= ascii.size(); ++at) {
            const std::string text = ascii.substr(0, at) + fault + ascii.substr(at);
            SCOPED_TRACE(testing::Message()
                         << "fault " << testing::PrintToString(fault) << " at " << at);
            EXPECT_FALSE(IsValidUtf8(text));
            const std::string valid = ValidUtf8(text);
            EXPECT_TRUE(IsValidUtf8(valid));
            EXPECT_EQ(valid.substr(0, at), ascii.substr(0, at));
            EXPECT_EQ(valid.substr(valid.size() - (ascii.size() - at)), ascii.substr(at));
        }
    }
    for (const char* good : {"", "ground.png", "\xD0\xB3\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9.png",
                             "0123456789abcdef\xE5\x9C\xB0\xF0\x9F\x94\xA5"}) {
        EXPECT_TRUE(IsValidUtf8(good)) << good;
        EXPECT_EQ(ValidUtf8(good), good);
    }
}

TEST(Utf8, PathTextKeepsNamesThatDifferOnlyInBytesThatAreNotUtf8Apart) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"caf\xC3\xA9.png", "caf\xC3\xA9.png"},
        {"caf\xE9.png", "caf\\xE9.png"},
        {"caf\xE8.png", "caf\\xE8.png"},
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"a\\b.png", "a\\b.png"}, // backslashes stay, on POSIX as on Windows
#ifndef _WIN32
        // A name that holds the escape's own text is told apart from the byte.
        {"caf\\xE9.png", "caf\\x5CxE9.png"},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathText(c.name), c.text) << c.name;
}

TEST(ShownName, EscapesWhatWouldBreakALineOrReachATerminal) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"art/a b.png", "art/a b.png"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[31m\x7f", "\\x1B[31m\\x7F"},
        {"\xC2\x85\xC2\x9F\xC2\xA0", "\\u0085\\u009F\xC2\xA0"},
        {"\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xA7", "\\u2028\\u2029\xE2\x80\xA7"},
        {"\xE9", "\\xE9"},
        {"back\\slash", "back\\slash"},
        {"a ##vso[x] ##VSO[y] #vso[ ##vso", "a \\x23#vso[x] \\x23#VSO[y] #vso[ ##vso"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownName(c.text), c.shown) << c.text;
        EXPECT_EQ(IsShownAsIs(c.text), ShownName(c.text) == c.text) << c.text;
    }
}

} // namespace
