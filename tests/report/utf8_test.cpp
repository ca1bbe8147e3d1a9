// Which names are valid UTF-8: a name that is not shows U+FFFD for each stray byte.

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

} // namespace
