// git's ignore rules as the walk reads them: the lines of one file, the config keys that
// name the global file, and one work tree's files in git's order of precedence.

#include "report/ignore/git_config.h"
#include "report/ignore/ignore_file.h"
#include "report/ignore/work_tree_ignores.h"
#include "report/paths/paths.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

namespace {

// The text of the last line of the file that matches, "" for none.
std::string LastLine(const std::string& file, const std::string& path, bool isFolder = false) {
    const IgnoreFile parsed = ParseIgnoreFile(file);
    const IgnoreRule* rule = parsed.LastMatch(path, isFolder, false);
    return rule == nullptr ? "" : std::to_string(rule->line) + ":" + rule->text;
}

TEST(IgnoreFile, ReadsLinesAsGitDoes) {
    const struct {
        const char* file;
        const char* path;
        bool isFolder;
        const char* last; // line:text, "" for no match
    } cases[] = {
        {"# a.png\n\n   \na.png\n", "a.png", false, "4:a.png"},
        {"a.png   \n", "a.png", false, "1:a.png"},          // trailing spaces dropped
        {"a.png\\ \n", "a.png ", false, "1:a.png\\ "},      // unless escaped
        {"a.png\\ \n", "a.png", false, ""},                 //
        {"a.png\\\\  \n", "a.png\\", false, "1:a.png\\\\"}, // an escaped '\' escapes no space
        {"\\#a.png\n", "#a.png", false, "1:\\#a.png"},
        {"\\!a.png\n", "!a.png", false, "1:\\!a.png"},
        {"*.png\n!a.png\n", "a.png", false, "2:!a.png"}, // the last line wins
        {"!a.png\n*.png\n", "a.png", false, "2:*.png"},
        {"a.png\r\nb.png\r\n", "b.png", false, "2:b.png"}, // CRLF
        {"\xEF\xBB\xBF"
         "a.png",
         "a.png", false, "1:a.png"},      // a BOM; no final newline
        {"build/\n", "build", false, ""}, // folders only
        {"build/\n", "build", true, "1:build/"},
        {"build\n", "x/build/a.png", false, ""},    // the path itself, not its folder
        {"[a\na.png\n", "a.png", false, "2:a.png"}, // no pattern: matches nothing
        {"/a.png\n", "x/a.png", false, ""},
        {"x/**\n", "x", true, ""},
        {"x/**\n", "x/y/z", false, "1:x/**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastLine(c.file, c.path, c.isFolder), c.last) << c.file << " | " << c.path;
}

TEST(GitConfig, FindsTheLastValueOfAKeyInItsSection) {
    const struct {
        const char* text;
        std::optional<std::string> value;
    } cases[] = {
        {"[core]\n\texcludesFile = ~/x\n", "~/x"},
        {"[Core]\nEXCLUDESFILE=a\n[core]\nexcludesfile = b # comment\n", "b"},
        {"[core]\nexcludesfile = \"a b\" ; comment\n", "a b"},
        {"[core]\nexcludesfile = a\\\\b\\\"c\n", "a\\b\"c"},
        {"[core]\nexcludesfile = a\\\nb\n", "ab"}, // a line continued
        {"[core \"x\"]\nexcludesfile = a\n", std::nullopt},
        {"[core.x]\nexcludesfile = a\n", std::nullopt},
        {"[user]\nexcludesfile = a\n", std::nullopt},
        {"[core] excludesfile = a\n", "a"},
        {"[core]\n# excludesfile = a\n", std::nullopt},
        {"[core]\nexcludesfile\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastConfigValue(c.text, "core", "excludesfile"), c.value) << c.text;
    EXPECT_TRUE(ConfigTrue(std::string("True")));
    EXPECT_TRUE(ConfigTrue(std::string("")));
    EXPECT_FALSE(ConfigTrue(std::string("false")));
    EXPECT_FALSE(ConfigTrue(std::nullopt));
}

std::string Described(const std::optional<IgnoreSource>& source, const std::string& top) {
    if (!source)
        return "";
    const std::string file =
        source->file.rfind(top + "/", 0) == 0 ? source->file.substr(top.size() + 1) : "global";
    return file + ":" + std::to_string(source->line) + ":" + source->pattern;
}

// The files of a work tree in git's order, each folder's .gitignore read when first needed.
TEST(WorkTreeIgnores, TakesTheFilesInGitsOrder) {
    ScratchTree tree;
    tree.MakeFolder("repo/.git/info");
    tree.Write("repo/.git/info/exclude", "*.tmp\n!keep.tmp\n");
    tree.Write("repo/.git/config", "[core]\n\tignoreCase = false\n");
    tree.Write("home/.config/git/ignore", "*.tmp\n*.log\n");
    tree.Write("repo/.gitignore", "*.png\nLibrary/\n!Library/keep.png\n");
    tree.Write("repo/art/.gitignore", "!*.png\nbig.png\n");
    const std::string root = Identity(tree.Root(), "/");
    const std::string top = root + "/repo";
    const WorkTreeIgnores ignores(top, GitEnvironment{root + "/home", {}, {}});

    const struct {
        const char* path;
        bool isFolder;
        const char* ignoredBy;
    } cases[] = {
        {"a.png", false, ".gitignore:1:*.png"},
        {"art/a.png", false, ""}, // a deeper file takes it back
        {"art/big.png", false, "art/.gitignore:2:big.png"},
        {"Library", true, ".gitignore:2:Library/"},
        {"Library/keep.png", false, ".gitignore:2:Library/"}, // its folder stays ignored
        {"x.tmp", false, ".git/info/exclude:1:*.tmp"},        // info/exclude beats the global file
        {"keep.tmp", false, ""},
        {"x.log", false, "global:2:*.log"},
        {"gone/sub/a.png", false, ".gitignore:1:*.png"}, // folders that do not exist
    };
    for (const auto& c : cases)
        EXPECT_EQ(Described(ignores.IgnoredBy(c.path, c.isFolder), top), c.ignoredBy) << c.path;
    EXPECT_EQ(Described(ignores.LastMatch("art/a.png", false), top), "art/.gitignore:1:!*.png");
    EXPECT_EQ(Described(ignores.LastMatch("keep.tmp", false), top),
              ".git/info/exclude:2:!keep.tmp");
}

// git runs on the .git a worktree's file names, and on its common folder's exclude file.
TEST(WorkTreeIgnores, FollowsGitFilesAndCommonFolders) {
    ScratchTree tree;
    tree.MakeFolder("main/.git/worktrees/w");
    tree.Write("main/.git/worktrees/w/commondir", "../..\n");
    tree.Write("main/.git/info/exclude", "*.tmp\n");
    tree.Write("w/.git", "gitdir: ../main/.git/worktrees/w\n");
    const std::string root = Identity(tree.Root(), "/");
    const std::optional<WorkTree> found = FindWorkTree(root + "/w/a/b");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->top, root + "/w");
    EXPECT_EQ(found->commonFolder, root + "/main/.git");
    const WorkTreeIgnores ignores(*found, GitEnvironment{});
    EXPECT_TRUE(ignores.IgnoresItself("a/x.tmp", false));
}

} // namespace
