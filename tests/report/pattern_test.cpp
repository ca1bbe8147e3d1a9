// The patterns of the rules and the budget file, as .gitignore reads them.

#include "report/patterns/pattern.h"

#include <gtest/gtest.h>

namespace {

bool Matches(const std::string& pattern, const std::string& path, bool ignoringCase = false) {
    const PatternCompiling compiling = Pattern::Compile(pattern);
    EXPECT_TRUE(compiling.pattern.has_value()) << pattern << ": " << compiling.error;
    return compiling.pattern && compiling.pattern->Matches(path, ignoringCase);
}

// Each case agrees with `git check-ignore --no-index` for a .gitignore holding the pattern
// and a file at the path (except the UTF-8 cases: git's '?' matches one byte).
TEST(Pattern, MatchesAsGitignoreDoes) {
    const struct {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        // No '/' but a trailing one: a name at any depth, file or folder.
        {"a.png", "a.png", true},
        {"a.png", "ui/x/a.png", true},
        {"a.png", "A.png", false}, // the same case only
        {"a.png", "ba.png", false},
        {"ui", "ui/a.png", true}, // a folder's files
        {"ui", "art/ui/x/a.png", true},
        {"ui", "uix/a.png", false},
        {"*.png", "a.png", true},
        {"*.png", "ui/x/a.png", true},
        {"*.png", ".png", true},
        {"*.png", "a.png.jpg", false},
        {"*.png", "x.png/a.jpg", true}, // a folder the pattern names
        // A '/' at the start or in the middle anchors to the folder.
        {"/a.png", "a.png", true},
        {"/a.png", "ui/a.png", false},
        {"ui/a.png", "ui/a.png", true},
        {"ui/a.png", "art/ui/a.png", false},
        {"ui/*", "ui/a.png", true},
        {"ui/*", "ui/x/a.png", true}, // ui/x is a folder it matches
        {"ui/*.png", "ui/x/a.png", false},
        {"*/a.png", "ui/a.png", true},
        {"*/a.png", "a.png", false},
        {"*/a.png", "x/ui/a.png", false},
        // A trailing '/': folders only.
        {"ui/", "ui/a.png", true},
        {"ui/", "art/ui/a.png", true},
        {"a.png/", "a.png", false},
        {"art/ui/", "art/ui/x/a.png", true},
        {"art/ui/", "ui/a.png", false},
        // '**' as a whole name.
        {"**", "a.png", true},
        {"**", "ui/x/a.png", true},
        {"**/a.png", "a.png", true},
        {"**/a.png", "ui/x/a.png", true},
        {"**/ui", "art/ui/a.png", true},
        {"**/ui/*.png", "ui/a.png", true},
        {"**/ui/*.png", "art/ui/a.png", true},
        {"ui/**", "ui/a.png", true},
        {"ui/**", "ui/x/y/a.png", true},
        {"ui/**", "art/ui/a.png", false},
        {"ui/**", "uix/a.png", false},
        {"ui/**/a.png", "ui/a.png", true},
        {"ui/**/a.png", "ui/x/y/a.png", true},
        {"ui/**/a.png", "ui/xa.png", false},
        // '**' within a name is a '*'.
        {"ui**", "uix.png", true},
        {"x/ui**.png", "x/ui/a.png", false},
        {"a**b.png", "a/b.png", false},
        // '?' and sets never cross '/'.
        {"?.png", "a.png", true},
        {"?.png", "ab.png", false},
        {"a?b", "a/b", false},
        {"[ab].png", "b.png", true},
        {"[ab].png", "c.png", false},
        {"[a-c].png", "b.png", true},
        {"[a-c].png", "d.png", false},
        {"[!a].png", "b.png", true},
        {"[!a].png", "a.png", false},
        {"[^a].png", "a.png", false},
        {"[]a].png", "].png", true},
        {"[a-].png", "-.png", true},
        {"x[!a]y", "x/y", false},
        // '\' makes the next character match itself.
        {"\\*.png", "*.png", true},
        {"\\*.png", "a.png", false},
        {"\\!a.png", "!a.png", true},
        {"\\[a].png", "[a].png", true},
        {"a\\?", "ab", false},
        // Classes in sets, as ASCII.
        {"[[:alpha:]].png", "a.png", true},
        {"[[:alpha:]].png", "1.png", false},
        {"[[:digit:]]*.png", "7up.png", true},
        {"[![:digit:]]*.png", "7up.png", false},
        {"[![:digit:]]*.png", "up.png", true},
        {"x[[:space:][:punct:]]y", "x y", true},
        {"x[[:space:][:punct:]]y", "x-y", true},
        {"x[[:space:][:punct:]]y", "xay", false},
        {"[[:upper:]]*", "ui/Ab", true},
        {"[[:upper:]]*", "ab", false},
        {"[[:lower:][:digit:]_]x", "_x", true},
        {"[[:xdigit:]]", "F", true},
        {"[[:xdigit:]]", "g", false},
        {"[[:alnum:]]", "-", false},
        {"[[:graph:]]", "~", true},
        {"[[:print:]]", "\xC3\xA4", false},
        {"[a[:digit:]]", "5", true},
        {"y[[:a]x", "y:x", true}, // no ':]' before the ']': '[' and ':' are in the set
        {"y[[:a]x", "y[x", true},
        {"y[[:a]x", "ybx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matches(c.pattern, c.path), c.matches) << c.pattern << " vs " << c.path;
}

// What a pattern makes of what may lie below a folder, so that a walk can leave out a
// folder whose every file it matches.
TEST(Pattern, TellsWhetherItMatchesEverythingBelowAFolder) {
    using Below = Pattern::Below;
    const struct {
        const char* pattern;
        const char* folder;
        Below below;
    } cases[] = {
        {"locked/", "locked", Below::kAll},
        {"locked/", "assets/locked", Below::kAll},
        {"locked/", "assets/locked/x", Below::kAll},
        {"assets/locked/", "assets/locked", Below::kAll},
        {"**/locked/**", "assets/locked", Below::kAll},
        {"assets/locked/**", "assets/locked", Below::kAll},
        {"assets/locked/*", "assets/locked", Below::kAll},
        {"assets/*/", "assets/locked", Below::kAll},
        {"assets/locked/**", "assets", Below::kSome},
        {"assets/locked/**", "assets/lock", Below::kNone},
        {"assets/locked/*/", "assets/locked", Below::kSome}, // not the files in it
        {"assets/locked/*.png", "assets/locked", Below::kSome},
        {"*.png", "assets", Below::kSome},
        {"/ui/", "assets/ui", Below::kNone},
        {"assets/ui", "assets", Below::kSome},
    };
    for (const auto& c : cases) {
        const PatternCompiling compiling = Pattern::Compile(c.pattern);
        ASSERT_TRUE(compiling.pattern.has_value()) << c.pattern;
        EXPECT_EQ(compiling.pattern->MatchesBelow(c.folder), c.below)
            << c.pattern << " below " << c.folder;
    }
}

TEST(Pattern, CharactersAreUtf8Letters) {
    EXPECT_TRUE(Matches("?.png", "\xC3\xA4.png"));
    EXPECT_TRUE(Matches("[\xC3\xA4\xC3\xB6].png", "\xC3\xB6.png"));
    EXPECT_FALSE(Matches("[\xC3\xA4\xC3\xB6].png", "\xC3\xBC.png"));
    EXPECT_TRUE(Matches("\xC3\xA4?.png", "\xC3\xA4\xC3\xB6.png"));
}

TEST(Pattern, IgnoringCaseTellsWhatWasJustMissed) {
    EXPECT_FALSE(Matches("assets/UI/**", "assets/ui/a.png"));
    EXPECT_TRUE(Matches("assets/UI/**", "assets/ui/a.png", true));
    EXPECT_TRUE(Matches("[A-C].PNG", "b.png", true));
    EXPECT_FALSE(Matches("[!B].png", "b.png", true));
}

TEST(Pattern, RefusesTextsThatAreNoPattern) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "an empty pattern"},
        {"/", "'/' alone names no file or folder"},
        {"!a.png",
         "'!' patterns (exceptions) are not supported; write '\\!' for a name that starts with "
         "'!'"},
        {"a\\", "'\\' at the end escapes nothing"},
        {"[ab.png", "'[' without its ']'"},
        {"[]", "'[' without its ']'"},
        {"[[:alfa:]]", "unknown character class '[:alfa:]'; the classes are alnum, alpha, "
                       "blank, cntrl, digit, graph, lower, print, punct, space, upper and "
                       "xdigit"},
        {"[[::]]", "unknown character class '[::]'; the classes are alnum, alpha, blank, cntrl, "
                   "digit, graph, lower, print, punct, space, upper and xdigit"},
    };
    for (const auto& c : cases) {
        const PatternCompiling compiling = Pattern::Compile(c.text);
        EXPECT_FALSE(compiling.pattern.has_value()) << c.text;
        EXPECT_EQ(compiling.error, c.error) << c.text;
    }
}

TEST(Pattern, TakesLinearTimeOnPatternsThatWouldBacktrack) {
    // A backtracking matcher takes exponential time here; states take a few thousand steps.
    const std::string pattern = "/*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
    const std::string path(2000, 'a');
    EXPECT_FALSE(Matches(pattern, path));
    EXPECT_FALSE(Matches("**/" + pattern.substr(1), "x/y/" + path));
}

TEST(Pattern, LongPatternsMatchToo) {
    const std::string name(600, 'x');
    EXPECT_TRUE(Matches("**/" + name + "*", "a/b/" + name + ".png"));
    EXPECT_FALSE(Matches("**/" + name + "?", "a/b/" + name));
}

} // namespace
