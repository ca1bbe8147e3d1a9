// Comparing with a commit read from git (--base): repositories made by each test with the
// git the user has, branches whose base moved on, renames, deletions, files git does not
// know, names no shell likes, Git LFS pointers, detached and shallow checkouts.

#include "report/git/git_command.h"
#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

using Json = nlohmann::json;

// git runs here on Linux; the Windows program is run under Wine, which has no git.
#ifndef _WIN32

// What a run's JSON says changed, by path: "added", "removed", "changed" or
// "unknown_before".
std::map<std::string, std::string> Changes(const Json& baseline) {
    // Reading a key that a const Json does not have is undefined, so contains is asked before the
    // lookup. A path named in two lists would keep only the later list's name.
    std::map<std::string, std::string> changes;
    for (const char* list : {"added", "removed", "changed", "unknown_before"}) {
        if (baseline.contains(list)) {
            for (const Json& file : baseline[list])
                changes[file["path"].get<std::string>()] = list;
        }
    }
    return changes;
}

// A fixture for tests that need a repository of their own: each starts on branch main with one
// commit, "first", that holds three images of different sizes. Tests change the tree from there
// and read the run's "baseline" object through Compared and Changes.
class Base : public ReportTest {
protected:
    // The order matters: the environment is set before the first git command, since a setting such
    // as a signing key or a hook path could otherwise reach the init and the first commit.
    void SetUp() override {
        // Neither the machine's git settings nor its user may change what a test sees.
        SetEnvironment("GIT_CONFIG_NOSYSTEM", "1");
        SetEnvironment("GIT_CONFIG_GLOBAL", (tree.Root() + "/no-such-config").c_str());
        // Nor the user's global excludes file, which the walk reads.
        const char* home = std::getenv("HOME");
        // Both values are copied into strings before SetEnvironment is called, because a pointer
        // from getenv may no longer be valid once the environment changes.
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        m_home = home ? std::optional<std::string>(home) : std::nullopt;
        m_xdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        SetEnvironment("HOME", (tree.Root() + "/no-home").c_str());
        SetEnvironment("XDG_CONFIG_HOME", (tree.Root() + "/no-home").c_str());
        // The branch is named outright, as git's default name depends on its version and settings,
        // and the tests ask for main by name.
        Git({"init", "-q", "-b", "main"});
        tree.Write("art/a.png", samples::Png(64, 64));
        tree.Write("art/ui/b.png", samples::Png(128, 128));
        tree.Write("art/ui/c.png", samples::Png(32, 32));
        Commit("first");
    }

    // Puts HOME and XDG_CONFIG_HOME back as SetUp found them, with null for one that was not set.
    // Later tests in the same process would otherwise inherit folders of a tree that belongs to
    // this test.
    void TearDown() override {
        SetEnvironment("GIT_CONFIG_NOSYSTEM", nullptr);
        SetEnvironment("GIT_CONFIG_GLOBAL", nullptr);
        SetEnvironment("HOME", m_home ? m_home->c_str() : nullptr);
        SetEnvironment("XDG_CONFIG_HOME", m_xdg ? m_xdg->c_str() : nullptr);
    }

    // Runs git in the tree (or a folder of it) and expects it to succeed.
    std::string Git(std::vector<std::string> arguments, const std::string& folder = "") const {
        // The -c options must stand before git's subcommand. They give commits an identity, which
        // no settings file supplies here. Four strings go in front, so arguments[4] in the failure
        // message below is the subcommand, such as "commit".
        arguments.insert(arguments.begin(), {"-c", "user.name=T", "-c", "user.email=t@t"});
        const GitAnswer answer =
            RunGit(folder.empty() ? tree.Root() : tree.Root() + "/" + folder, arguments);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value: after a
        // failed git command the test goes on, and its later failures may only follow from this
        // one.
        EXPECT_EQ(answer.error, "") << arguments[4] << " " << arguments.back();
        return answer.out;
    }

    // Takes in everything in the work tree that git does not ignore: new files, edits and
    // deletions, whether or not the test staged them. With nothing to commit git fails, and so
    // does the expectation in Git, so each call needs a real change before it.
    void Commit(const std::string& message) const {
        Git({"add", "-A"});
        Git({"commit", "-q", "-m", message});
    }

    // Runs the program with JSON output and returns the "baseline" part of its report. Output that
    // is no JSON makes parse throw, which fails the test; a report without a baseline gives a null
    // value.
    Json Compared(std::vector<std::string> arguments, int exitCode = 0) const {
        arguments.insert(arguments.end(), {"-f", "json"});
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, exitCode) << result.err;
        return Json::parse(result.out)["baseline"];
    }

    // Empty means the variable was not set at all, which is kept apart from one set to an empty
    // string.
    std::optional<std::string> m_home, m_xdg;

    // The full hash of the current commit. git ends its answer with a newline, which is cut off so
    // that the hash can be compared and put inside expected messages.
    std::string Head() const {
        const std::string head = Git({"rev-parse", "HEAD"});
        return head.substr(0, head.find('\n'));
    }
};

// The expected base is the commit where feature and main parted, so what main gained afterwards
// must not show up as a removal on feature. Committed, uncommitted and untracked changes on the
// branch are all expected in one comparison.
TEST_F(Base, ABranchIsComparedWithWhereItLeftItsBaseNotWithTheBasesTip) {
    // Taken before the branch is made, so this is the merge base even after both branches have
    // moved on.
    const std::string branchPoint = Head();
    Git({"checkout", "-q", "-b", "feature"});
    tree.Write("art/a.png", samples::Png(256, 256)); // changed and committed
    // Files are matched by path alone, so a rename is expected as one removal, ui/c.png, and one
    // addition, ui/moved.png.
    Git({"mv", "art/ui/c.png", "art/ui/moved.png"}); // renamed
    Commit("feature");
    tree.Remove("art/ui/b.png");                              // deleted, not committed
    tree.Write("art/ui/new 'one'.png", samples::Png(16, 16)); // untracked
    // The base moves on after the branch left it.
    Git({"checkout", "-q", "main"});
    // The deletion and the untracked file made above are still in the work tree after the checkout
    // of main, so this commit on main takes them in along with later.png.
    tree.Write("art/later.png", samples::Png(8, 8));
    Commit("later");
    Git({"checkout", "-q", "feature"});
    // Checking out feature brought b.png back and took new 'one'.png away, since the commit on
    // main had recorded both changes. They are made again here; without these two lines the run
    // would see neither.
    tree.Remove("art/ui/b.png");
    tree.Write("art/ui/new 'one'.png", samples::Png(16, 16));

    const Json baseline = Compared({"art", "--base", "main"});
    EXPECT_EQ(baseline["base"],
              (Json{{"ref", "main"}, {"commit", branchPoint}, {"chosen", "merge-base"}}));
    const std::map<std::string, std::string> expected = {
        {ReportPath("art", "a.png"), "changed"},
        {ReportPath("art", "ui/b.png"), "removed"},
        {ReportPath("art", "ui/c.png"), "removed"},
        {ReportPath("art", "ui/moved.png"), "added"},
        {ReportPath("art", "ui/new 'one'.png"), "added"},
    };
    EXPECT_EQ(Changes(baseline), expected);
    // a.png is the one changed file, so index 0 is safe to read: its size before is that of the
    // 64x64 image at the branch point, not of the 256x256 one committed on feature.
    EXPECT_EQ(baseline["changed"][0]["before"], CoreKilobytes(64, 64, "texture"));
    EXPECT_EQ(baseline["removed"][0]["before"], CoreKilobytes(128, 128, "texture"));
    const double before = CoreKilobytes(64, 64, "texture") + CoreKilobytes(128, 128, "texture") +
                          CoreKilobytes(32, 32, "texture");
    // An exact comparison of doubles: the three sizes are summed above in path order, a.png,
    // ui/b.png, ui/c.png, because another order of addition could differ in the last bit.
    EXPECT_EQ(baseline["total_before"], before);

    // REF itself holds the later file, which this branch never had.
    const Json exact = Compared({"art", "--base-exact", "main"});
    EXPECT_EQ(exact["base"]["chosen"], "exact");
    // Changes returns a map by value, and looking up a path it lacks gives an empty string, so a
    // missing entry fails here as a mismatch.
    EXPECT_EQ(Changes(exact)[ReportPath("art", "later.png")], "removed");
}

TEST_F(Base, NothingChangedIsExactlyNoChangeFromAnyFolderAndADetachedHead) {
    // Sizes with fractions would expose two sides that are summed differently: the change would
    // then be a tiny number rather than 0.
    tree.Write("art/ui/d.png", samples::Png(100, 30)); // estimates that are no round numbers
    tree.Write("art/ui/e.png", samples::Png(33, 77));
    Commit("more");
    Git({"checkout", "-q", "--detach"});
    const ProgramResult table = Run({"art", "--base", "main"});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    // The five files come to about 11.7, 46.75, 2.9, 8.6 and 7.25 KiB, together 77.2. HEAD is the
    // very commit main names, so it is its own merge base, shown by its first seven digits.
    EXPECT_NE(table.out.find("\nSince main (merge-base " + Head().substr(0, 7) +
                             "): 77.2 KiB -> 77.2 KiB (0 B)\n"
                             "  no file added, removed or changed\n"),
              std::string::npos)
        << table.out;
    // Run from art/ui on ".", so the paths of the run and those git has, which start at the root
    // of the repository, must be brought together. A growth limit of 0 still passes, as a limit is
    // exceeded only by a greater value.
    const ProgramResult below =
        RunReport({"--no-config", ".", "--base", "HEAD", "-f", "json", "--max-growth", "0"},
                  tree.Root() + "/art/ui");
    EXPECT_EQ(below.exitCode, 0) << below.err;
    const Json baseline = Json::parse(below.out)["baseline"];
    EXPECT_EQ(baseline["change"], 0);
    EXPECT_EQ(Changes(baseline).size(), 0u);
}

// The index is an intermediate state that must not count: each file is compared as it lies on disk
// with the commit, whatever was staged in between.
TEST_F(Base, StagedAndUnstagedChangesAreBothTheWorkingTreesContents) {
    tree.Write("art/a.png", samples::Png(200, 200));
    Git({"add", "art/a.png"});
    tree.Write("art/ui/b.png", samples::Png(300, 300));
    Git({"add", "art/ui/b.png"});
    // The index now holds 300x300 while the disk holds the 128x128 of HEAD, so b.png must not be
    // listed. a.png is staged and c.png is not, and both must be.
    tree.Write("art/ui/b.png", samples::Png(128, 128)); // staged, then put back
    tree.Write("art/ui/c.png", samples::Png(40, 40));
    const Json baseline = Compared({"art", "--base", "HEAD"});
    const std::map<std::string, std::string> expected = {
        {ReportPath("art", "a.png"), "changed"}, {ReportPath("art", "ui/c.png"), "changed"}};
    EXPECT_EQ(Changes(baseline), expected);
}

// git goes on tracking a file that was committed before a rule ignored it. If only the work tree
// were filtered, such a file would be reported as removed; if only the commit were, as added.
TEST_F(Base, WhatGitIgnoresIsLeftOutOfBothSides) {
    tree.Write("art/Library/cache.png", samples::Png(512, 512)); // committed before it was ignored
    Commit("cache");
    // Library/ has no slash but the last, so it matches a folder of that name at any depth, here
    // art/Library. The rules work from the work tree, without being committed.
    tree.Write(".gitignore", "Library/\n*.tmp.png\n");
    tree.Write("art/Library/cache.png", samples::Png(1024, 1024));
    tree.Write("art/Library/more.png", samples::Png(64, 64));
    tree.Write("art/x.tmp.png", samples::Png(64, 64));
    tree.Write("art/a.png", samples::Png(80, 80));
    const Json baseline = Compared({"art", "--base", "HEAD"});
    EXPECT_EQ(Changes(baseline),
              (std::map<std::string, std::string>{{ReportPath("art", "a.png"), "changed"}}));
    // Read everything, and both sides hold the ignored files.
    const Json all = Compared({"art", "--base", "HEAD", "--no-ignore"});
    // With --no-ignore, cache.png has a side at the commit, 512x512, and is changed; more.png and
    // x.tmp.png were never committed and are added.
    const std::map<std::string, std::string> expected = {
        {ReportPath("art", "a.png"), "changed"},
        {ReportPath("art", "Library/cache.png"), "changed"},
        {ReportPath("art", "Library/more.png"), "added"},
        {ReportPath("art", "x.tmp.png"), "added"}};
    EXPECT_EQ(Changes(all), expected);
}

TEST_F(Base, NamesWithNewlinesQuotesAndBytesThatAreNoUtf8AreComparedByName) {
    // The name holds a quote, a backslash, a newline and the lone byte 0xE9. By default git quotes
    // and escapes such names when it lists them, so a reader that took its plain listing line by
    // line would not find this file.
    const std::string odd = "art/q\"uo\\te\nline \xE9.png";
    tree.Write(odd, samples::Png(20, 20));
    Commit("odd");
    tree.Write(odd, samples::Png(40, 40));
    const Json baseline = Compared({"art", "--base", "HEAD"}, 0);
    // An ASSERT, because the lines below read element 0.
    ASSERT_EQ(baseline["changed"].size(), 1u);
    // After parsing, the quote, the backslash and the newline are themselves again, while the byte
    // that is no UTF-8 is shown as the four characters \xE9, since a JSON string cannot hold it.
    EXPECT_EQ(baseline["changed"][0]["path"], "art/q\"uo\\te\nline \\xE9.png");
    EXPECT_EQ(baseline["changed"][0]["before"], CoreKilobytes(20, 20, "texture"));
}

TEST_F(Base, AGitLfsPointerIsReadFromTheLocalStoreOrItsSizeBeforeIsUnknown) {
    const std::string image = samples::Png(48, 48);
    // Not the image's real SHA-256: here the id serves to name the object, whose path in the store
    // is its first two digits, its next two, then the whole id.
    const std::string oid(64, 'a');
    const std::string pointer = "version https://git-lfs.github.com/spec/v1\noid sha256:" + oid +
                                "\nsize " + std::to_string(image.size()) + "\n";
    tree.Write("art/lfs.png", pointer);
    // A pointer whose object is never put in the store, so nothing in this repository tells what
    // the image measured.
    tree.Write("art/big.png", "version https://git-lfs.github.com/spec/v1\noid sha256:" +
                                  std::string(64, 'b') + "\nsize 99\n");
    // No .gitattributes asks for the LFS filter, so git commits the pointers as the plain text
    // they are, and the test needs no git-lfs installed.
    Commit("lfs");
    tree.Write(".git/lfs/objects/aa/aa/" + oid, image);
    tree.Write("art/lfs.png", samples::Png(96, 96));
    tree.Write("art/big.png", samples::Png(64, 64));

    const ProgramResult result = Run({"art", "--base", "HEAD", "-f", "json", "--max-growth", "0"});
    EXPECT_EQ(result.exitCode, 1) << result.err; // the one file whose base is known grew
    const Json baseline = Json::parse(result.out)["baseline"];
    // The outermost braces make an array of one element and the pairs inside make its object, the
    // shape of the report's lists.
    const Json changed = {{{"path", ReportPath("art", "lfs.png")},
                           {"before", CoreKilobytes(48, 48, "texture")},
                           {"after", CoreKilobytes(96, 96, "texture")}}};
    EXPECT_EQ(baseline["changed"], changed);
    // Neither added nor counted as zero: at its size now, so that no growth counts it.
    const Json unknown = {
        {{"path", ReportPath("art", "big.png")}, {"after", CoreKilobytes(64, 64, "texture")}}};
    EXPECT_EQ(baseline["unknown_before"], unknown);
    // Only lfs.png counts, from 48x48 to 96x96. big.png adds nothing, although it has a size now
    // and none that is known before.
    EXPECT_EQ(baseline["change"],
              CoreKilobytes(96, 96, "texture") - CoreKilobytes(48, 48, "texture"));
    // The warning shortens the commit to seven digits for reading but gives the full hash in the
    // command to type.
    EXPECT_NE(result.err.find("tolvane-report: warning: " + ReportPath("art", "big.png") +
                              ": its size at HEAD (merge-base " + Head().substr(0, 7) +
                              ") is unknown: its Git LFS object is not in this clone (git lfs "
                              "fetch origin " +
                              Head() + ")\n"),
              std::string::npos)
        << result.err;
}

TEST_F(Base, AShallowCloneComparesWhenItHoldsTheMergeBaseAndSaysWhatToFetchWhenNot) {
    Git({"checkout", "-q", "-b", "feature"});
    for (int i = 0; i < 3; ++i) {
        // The widths 65, 66 and 67 give every step something to commit, and none equals the 64 of
        // the first commit, so a.png has changed whichever step is looked at.
        tree.Write("art/a.png", samples::Png(65 + static_cast<std::uint32_t>(i), 64));
        Commit("step " + std::to_string(i));
    }
    Git({"checkout", "-q", "main"});
    tree.Write("art/later.png", samples::Png(8, 8));
    Commit("later");
    const std::string origin = "file://" + tree.Root();
    Git({"clone", "-q", "--depth=1", "--branch", "feature", origin, "deep1"});
    // A shallow clone follows just the branch it was made from, so origin/main has to be fetched
    // by an explicit refspec. Now the clone holds one commit of each branch and not the one they
    // share.
    Git({"fetch", "-q", "--depth=1", "origin", "main:refs/remotes/origin/main"}, "deep1");
    const ProgramResult missing =
        RunReport({"--no-config", "art", "--base", "origin/main"}, tree.Root() + "/deep1");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "tolvane-report: --base: origin/main and HEAD have no commit in "
                           "common in this shallow clone: fetch more of the history (git "
                           "fetch --unshallow, or fetch-depth: 0 in a CI checkout)\n");
    // The shared commit is three behind feature and one behind main, so five more on each side
    // reach it. The comparison then finds a.png, 67x64 against 64x64, and leaves out later.png,
    // which only main has.
    Git({"fetch", "-q", "--deepen=5", "origin", "feature", "main:refs/remotes/origin/main"},
        "deep1");
    const ProgramResult found = RunReport(
        {"--no-config", "art", "--base", "origin/main", "-f", "json"}, tree.Root() + "/deep1");
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(Changes(Json::parse(found.out)["baseline"]),
              (std::map<std::string, std::string>{{ReportPath("art", "a.png"), "changed"}}));
}

TEST_F(Base, WhatCannotBeComparedIsAUsageErrorThatSaysWhy) {
    // An orphan branch keeps the files but its first commit has no parent, so "other" can be read
    // like any commit and yet has no history in common with main.
    Git({"checkout", "-q", "--orphan", "other"});
    Commit("unrelated");
    tree.Write("outside/x.png", samples::Png(4, 4));
    Git({"checkout", "-q", "main"});
    const std::string outside = ScratchTree().Root();
    // The error is written without the program's name in front and the newline behind; the loop
    // adds both.
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"art", "--base", "no-such-branch"},
         "",
         "--base: unknown revision no-such-branch (a branch, tag or commit this clone has; "
         "fetch it first if it is a remote's)"},
        {{"art", "--base", "other"},
         "",
         "--base: other and HEAD have no commit in common (unrelated histories); "
         "--base-exact compares with other itself"},
        {{"art", "--base", "main", "--baseline", "b.json"},
         "",
         "--base and --baseline exclude each other: each is what the run is compared with"},
        {{"art", "--base-exact", "main", "--update-baseline"},
         "",
         "--base-exact and --update-baseline exclude each other: a commit's files are not "
         "written"},
        {{"art", "--base", "main", "--base-exact", "main"},
         "",
         "--base and --base-exact exclude each other"},
        {{"art", "--base", ""}, "", "--base: no revision named"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.error;
        // Compared as a whole, so a second line on the error stream, such as git's own message,
        // would fail the case.
        EXPECT_EQ(result.err, "tolvane-report: " + c.error + "\n");
    }
    // A separate tree, because git looks for a repository in the parent folders too: a subfolder
    // of the first tree would still count as its work tree.
    ScratchTree elsewhere;
    elsewhere.Write("x.png", samples::Png(4, 4));
    const ProgramResult notGit =
        RunReport({"--no-config", ".", "--base", "main"}, elsewhere.Root());
    EXPECT_EQ(notGit.exitCode, 2);
    EXPECT_EQ(notGit.err.rfind(
                  "tolvane-report: --base: " + elsewhere.Root() + " is not in a git work tree", 0),
              0u)
        << notGit.err;
}

TEST_F(Base, AProfileCapsTheCommitsFilesAsItCapsThoseOfTheWorkTree) {
    // The cap is in a budget file that was never committed, so the run must apply today's profile
    // to the files of the commit as well.
    tree.Write("tolvane.toml", "[[profile]]\nname = \"small\"\nmax-side = 32\npath = "
                               "\"art/ui/**\"\n");
    // A cap of 32 on the longer side divides 256x128 by 8 and the committed 128x128 by 4.
    tree.Write("art/ui/b.png", samples::Png(256, 128)); // 32x16 now, 32x32 at the commit
    tree.Write("art/a.png", samples::Png(48, 48));      // not capped: no path of the profile
    const Json baseline =
        Compared({"--config", "tolvane.toml", "art", "--base", "HEAD", "--profile", "small"});
    // Stands for two files at the commit: b.png after the cap, and c.png, which is 32x32 already
    // and is therefore not among the changes.
    const double kb = CoreKilobytes(32, 32, "texture");
    EXPECT_EQ(baseline["total_before"].get<double>(), CoreKilobytes(64, 64, "texture") + kb + kb);
    const std::map<std::string, std::string> expected = {
        {ReportPath("art", "a.png"), "changed"}, {ReportPath("art", "ui/b.png"), "changed"}};
    EXPECT_EQ(Changes(baseline), expected);
    // Index 1, since the list is in path order and a.png comes first.
    EXPECT_EQ(baseline["changed"][1]["before"], kb);
    EXPECT_EQ(baseline["changed"][1]["after"], CoreKilobytes(32, 16, "texture"));
}

#endif

// Uses the plain fixture and stands outside the platform check, so it runs on Windows too: git
// cannot be started, and no repository is needed to see that.
TEST_F(ReportTest, BaseWithoutGitSaysSoAndStops) {
    tree.Write("art/a.png", samples::Png(8, 8));
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    SetEnvironment("PATH", (tree.Root() + "/art").c_str()); // a folder without git
    const ProgramResult result = Run({"art", "--base", "main"});
    // Put back right after the run, before anything is checked, so that later tests find git
    // again.
    SetEnvironment("PATH", saved.c_str());
    EXPECT_EQ(result.exitCode, 2);
    // Only the start is compared, as the reason that follows is the system's own text and differs
    // between platforms.
    EXPECT_EQ(result.err.rfind("tolvane-report: --base needs git: cannot run git: ", 0), 0u)
        << result.err;
    EXPECT_EQ(result.out, "");
}

} // namespace
