// The columns a terminal gives text, which the table's alignment rests on.

#include "report/text/display_width.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <clocale>
#include <cwchar>
#endif

namespace {

TEST(DisplayWidth, CountsColumnsNotCharacters) {
    const struct {
        const char* text;
        std::size_t width;
    } cases[] = {
        {"", 0},
        {"art/ui/button.png", 17},
        {"\xD0\xB3\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9.png", 9}, // герой: one each
        {"\xE5\x9C\xB0\xE5\x9B\xBE.png", 8},                 // 地图: two each
        {"\xED\x95\x9C\xEA\xB8\x80", 4},                     // 한글, syllables
        {"\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", 2},         // 한 from its jamo
        {"\xEF\xBC\xA1\xEF\xBD\xB6", 3},                     // fullwidth A, halfwidth ka
        {"\xF0\x9F\x98\x80.png", 6},                         // an emoji takes two
        {"cafe\xCC\x81.png", 8},                             // e + combining acute
        {"x\xE2\x80\x8By", 2},                               // zero-width space
        {"\xE2\x83\x9D", 0},                                 // an enclosing mark alone
        {"a\tb\x7F", 2},                                     // controls take none
        {"\xC2\xAD", 1},                                     // the soft hyphen shows
        {"\xFF\xC3", 2},                                     // stray bytes, one each
        {"\xF0\xA0\x80\x80\xF3\xA0\x80\x81", 2},             // CJK Ext. B; a tag
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(DisplayWidth(each.text), each.width);
    }
}

TEST(DisplayWidth, FindsWhatIsNotOneColumnAnywhereInALongName) {
    // Long runs of printable ASCII are measured several bytes at a time.
    const struct {
        const char* text;
        std::size_t width;
    } inserts[] = {
        {"\t", 0},
        {"\x1F", 0},
        {"\x7F", 0},
        {" ", 1},
        {"~", 1},
        {"\xFF", 1},
        {"\xCC\x81", 0},
        {"\xE5\x9C\xB0", 2},
        {"\xF0\x9F\x98\x80", 2},
    };
    const std::string name = "textures/ground_0123.png";
    for (const auto& insert : inserts) {
        for (std::size_t at = 0; at <= name.size(); ++at) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(insert.text) << " at " << at);
            EXPECT_EQ(DisplayWidth(name.substr(0, at) + insert.text + name.substr(at)),
                      name.size() + insert.width);
        }
    }
}

#ifndef _WIN32
// The C library's wcwidth is an independent reading of the same Unicode data.
class GlibcWidth : public ::testing::Test {
protected:
    void SetUp() override {
        m_locale = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, m_locale.c_str()); }

private:
    std::string m_locale;
};

// Where the C library departs from EastAsianWidth.txt on purpose, and this table does not.
bool GlibcDepartsFromTheData(char32_t point) {
    // Circled numbers on black squares: ambiguous (A), which a terminal outside an East
    // Asian locale draws narrow; glibc makes them wide.
    if (point >= 0x3248 && point <= 0x324F)
        return true;
    // Yijing hexagrams: neutral (N) in the data the table is made from; glibc makes them
    // wide, as later versions of Unicode do.
    return point >= 0x4DC0 && point <= 0x4DFF;
}

TEST_F(GlibcWidth, AgreesOnEveryCodePointItKnows) {
    std::size_t compared = 0;
    std::size_t differences = 0;
    for (char32_t point = 0; point <= 0x10FFFF; ++point) {
        const int theirs = wcwidth(static_cast<wchar_t>(point));
        // -1: a control, a surrogate or a code point the C library has no character for.
        if (theirs < 0 || GlibcDepartsFromTheData(point))
            continue;
        ++compared;
        const int ours = CodePointWidth(point);
        if (ours != theirs && ++differences <= 20)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned long>(point) << ": ours "
                          << ours << ", wcwidth " << theirs;
    }
    EXPECT_EQ(differences, 0u);
    EXPECT_GT(compared, 140000u);
}
#endif

} // namespace
