// The one module for paths: identities, relative paths and the report's typed paths.

#include "report/paths/paths.h"

#include <gtest/gtest.h>

namespace {

// A relative path is joined to the current folder, an absolute one ignores it, and then "." and
// ".." are resolved and trailing separators dropped. "../../.." climbs one level more than
// /work/game has and stops at the root.
TEST(Identity, IsAbsoluteAndLexicallyNormalisedHoweverTyped) {
    const std::string current = "/work/game";
    const struct {
        const char* typed;
        const char* identity;
    } cases[] = {
        {"art", "/work/game/art"},
        {"./art", "/work/game/art"},
        {"art/", "/work/game/art"},
        {"art//ui/./", "/work/game/art/ui"},
        {"../game/art", "/work/game/art"},
        {".", "/work/game"},
        {"..", "/work"},
        {"../../..", "/"},
        {"/abs/./x/../y", "/abs/y"},
        {"/", "/"},
#ifdef _WIN32
        {"art\\ui\\", "/work/game/art/ui"},
        {"..\\game\\art", "/work/game/art"},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(Identity(c.typed, current), c.identity) << c.typed;
}

#ifdef _WIN32
// A path with a root but no drive takes the current drive, and "C:art" continues from the current
// folder because the drive is the same. A share's server and name act as its root. The last line
// shows that folders are compared without regard to case.
TEST(Identity, KnowsDrivesAndShares) {
    const std::string current = "C:/work/game";
    EXPECT_EQ(Identity("art\\ui", current), "C:/work/game/art/ui");
    EXPECT_EQ(Identity("D:\\x\\..\\y", current), "D:/y");
    EXPECT_EQ(Identity("\\top", current), "C:/top");
    EXPECT_EQ(Identity("C:art", current), "C:/work/game/art");
    EXPECT_EQ(Identity("\\\\server\\share\\a\\..\\b", current), "//server/share/b");
    EXPECT_EQ(RelativePath("c:/Work/game/art/a.png", current), "art/a.png");
}
#endif

// There are three outcomes: the rest of the path, an empty string for the folder itself, and no
// value for anything outside. Callers must tell the last two apart.
TEST(RelativePath, IsBelowTheFolderOrNothing) {
    const struct {
        const char* identity;
        const char* folder;
        const char* relative; // nullptr: outside
    } cases[] = {
        {"/work/game/art/a.png", "/work/game", "art/a.png"},
        {"/work/game/art/a.png", "/work/game/art", "a.png"},
        {"/work/game", "/work/game", ""},
        {"/work/gameplay/a.png", "/work/game", nullptr},
        {"/work/a.png", "/work/game", nullptr},
        {"/a.png", "/", "a.png"},
#ifndef _WIN32
        {"/work/Game/a.png", "/work/game", nullptr},
#endif
    };
    for (const auto& c : cases) {
        const std::optional<std::string> relative = RelativePath(c.identity, c.folder);
        // Handled separately because a std::string can't be built from a null pointer.
        if (c.relative == nullptr)
            EXPECT_FALSE(relative.has_value()) << c.identity << " in " << c.folder;
        else
            EXPECT_EQ(relative, std::string(c.relative)) << c.identity << " in " << c.folder;
    }
    EXPECT_EQ(ParentFolder("/work/game/tolvane.toml"), "/work/game");
    EXPECT_EQ(ParentFolder("/tolvane.toml"), "/");
    // The root is its own parent, so a loop climbing with ParentFolder has to stop when the result
    // no longer changes.
    EXPECT_EQ(ParentFolder("/"), "/");
}

// No current folder is involved, so a leading ".." has nothing to cancel and stays. Backslashes
// count as separators on every system here, unlike in LiesInFolder.
TEST(NormalisedRelative, ReadsPathsOfOtherSystemsAndHands) {
    EXPECT_EQ(NormalisedRelative("./art//ui/a.png"), "art/ui/a.png");
    EXPECT_EQ(NormalisedRelative("art/x/../a.png"), "art/a.png");
    EXPECT_EQ(NormalisedRelative("../up/a.png"), "../up/a.png");
    EXPECT_EQ(NormalisedRelative("art\\ui\\a.png"), "art/ui/a.png");
}

TEST(LiesInFolder, NeedsTheFolderThenASeparator) {
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"art/ui/a.png", "art/ui", true},   {"art/ui/a.png", "art/ui/", true},
        {"art/ui/x/a.png", "art/ui", true}, {"art/uix/a.png", "art/ui", false},
        {"art/ui", "art/ui", false},        {"art/ui/a.png", "art", true},
        {"art/ui/a.png", "rt/ui", false},   {"/abs/a.png", "/", true},
        {"/abs/a.png", "/abs", true},
#ifdef _WIN32
        {"art\\ui\\a.png", "art/ui", true}, {"art/ui\\a.png", "art\\ui\\", true},
#else
        {"art\\ui/a.png", "art", false},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiesInFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(JoinBelow, AddsOneSeparatorWhereThePathHasNone) {
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(JoinBelow("art", "a.png"), "art" + separator + "a.png");
    EXPECT_EQ(JoinBelow("art/", "a.png"), "art/a.png");
    // With an empty folder no separator is added, since "/a.png" would be an absolute path.
    EXPECT_EQ(JoinBelow("", "a.png"), "a.png");
}

} // namespace
