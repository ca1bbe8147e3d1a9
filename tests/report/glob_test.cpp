// The patterns of the rules file.

#include "report/glob.h"

#include <gtest/gtest.h>

namespace {

TEST(Glob, MatchesAsDocumented) {
    const struct {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"a.png", "a.png", true},
        {"a.png", "A.png", false},   // the same case only
        {"a.png", "x/a.png", false}, // the whole path
        {"*.png", "a.png", true},
        {"*.png", ".png", true},
        {"*.png", "ui/a.png", false}, // * stays in its folder
        {"ui/*", "ui/a.png", true},
        {"ui/*", "ui/x/a.png", false},
        {"?.png", "a.png", true},
        {"?.png", "ab.png", false},
        {"?.png", ".png", false},
        {"a?b", "a/b", false},           // ? does not match a separator
        {"?.png", "\xC3\xA4.png", true}, // one letter of two bytes
        {"\xC3\xA4?.png", "\xC3\xA4\xC3\xB6.png", true},
        {"**", "a.png", true},
        {"**", "ui/x/a.png", true},
        {"**/*.png", "a.png", true}, // **/ matches no folder
        {"**/*.png", "ui/a.png", true},
        {"**/*.png", "ui/x/y/a.png", true},
        {"**/*.png", "a.jpg", false},
        {"ui/**", "ui/a.png", true},
        {"ui/**", "ui/x/a.png", true},
        {"ui/**", "uix/a.png", false},
        {"ui/**/a.png", "ui/a.png", true},
        {"ui/**/a.png", "ui/x/y/a.png", true},
        {"ui/**/a.png", "ui/xa.png", false},
        {"ui**", "ui/a.png", true}, // ** crosses folders wherever it stands
        {"ui**", "uix.png", true},
        {"*/*/*.png", "a/b/c.png", true},
        {"*/*/*.png", "a/c.png", false},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"a*b*c*d", "aXXbYYcZZd", true},
        {"a*b*c*d", "aXXbYYcZZ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Glob(c.pattern).Matches(c.path), c.matches) << c.pattern << " vs " << c.path;
}

TEST(Glob, TakesLinearTimeOnPatternsThatWouldBacktrack) {
    // A backtracking matcher takes exponential time here; states take a few thousand steps.
    const std::string pattern = "**a**a**a**a**a**a**a**a**a**a**a**a**b";
    const std::string path(2000, 'a');
    EXPECT_FALSE(Glob(pattern).Matches(path));
}

TEST(Glob, LongPatternsMatchToo) {
    const std::string name(600, 'x');
    EXPECT_TRUE(Glob("**/" + name + "*").Matches("a/b/" + name + ".png"));
    EXPECT_FALSE(Glob("**/" + name + "?").Matches("a/b/" + name));
}

} // namespace
