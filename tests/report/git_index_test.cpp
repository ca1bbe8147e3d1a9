// git's index as the report reads it, against `git ls-files --stage` on repositories git
// itself writes in each index version, split and sparse indexes refused rather than
// misread, and the stat data compared as `git status` compares them.

#include "report/base/base_listing.h"
#include "report/console/console.h"
#include "report/git/git_command.h"
#include "report/git/git_index.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

namespace {

std::string Git(const ScratchTree& tree, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-c", "user.name=T", "-c", "user.email=t@t"});
    const GitAnswer answer = RunGit(tree.Root(), arguments);
    EXPECT_EQ(answer.error, "") << "git is needed here: scripts/install-deps installs it";
    return answer.out;
}

// "mode object\tpath" lines, as ls-files --stage writes them, of what the index holds.
std::string Staged(const GitIndex& index) {
    std::string lines;
    std::string object;
    for (const IndexEntry& entry : index.entries) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%06o ", static_cast<unsigned>(entry.mode));
        lines += mode + std::string(index.ObjectOf(entry, object)) + "\t" +
                 std::string(index.PathOf(entry)) + (entry.plain ? "" : " (not plain)") + '\0';
    }
    return lines;
}

std::string GitStaged(const ScratchTree& tree) {
    const std::string out = Git(tree, {"ls-files", "--stage", "-z"});
    std::string lines;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\0', at);
        const std::string line = out.substr(at, end - at);
        // "<mode> <object> <stage>\t<path>"
        lines += line.substr(0, line.find(' ', 7)) + "\t" + line.substr(line.find('\t') + 1) + '\0';
        at = end + 1;
    }
    return lines;
}

class GitIndexFile : public ::testing::Test {
protected:
    void SetUp() override {
        // No setting of the machine's (a split index, version 4 by default) may change it.
        setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
        setenv("GIT_CONFIG_GLOBAL", (tree.Root() + "/no-config").c_str(), 1);
        Git(tree, {"init", "-q"});
        for (const char* path : {"a.png", "b/c d.png", "b/e\nf.png",
                                 "long/"
                                 "folder/name.png",
                                 "b/\xE9.png", "z.png"})
            tree.Write(path, std::string("image ") + path);
        Git(tree, {"add", "-A"});
    }

    void TearDown() override {
        unsetenv("GIT_CONFIG_NOSYSTEM");
        unsetenv("GIT_CONFIG_GLOBAL");
    }

    std::optional<GitIndex> Read() const {
        const WholeFile index = ReadWholeFile(tree.Root() + "/.git/index");
        EXPECT_TRUE(index.ok);
        return ReadGitIndex(index.text, 20);
    }

    ScratchTree tree;
};

TEST_F(GitIndexFile, EveryVersionReadsWhatGitListsAndSplitOrSparseIndexesAreRefused) {
    for (const char* version : {"2", "3", "4"}) {
        Git(tree, {"update-index", "--index-version", version});
        if (std::string(version) == "3")
            Git(tree, {"update-index", "--skip-worktree", "z.png"}); // an extended entry
        const auto index = Read();
        ASSERT_TRUE(index) << version;
        std::string expected = GitStaged(tree);
        if (std::string(version) != "2")
            expected.insert(expected.find("z.png") + 5, " (not plain)");
        EXPECT_EQ(Staged(*index), expected) << version;
    }
    Git(tree, {"update-index", "--split-index"});
    EXPECT_FALSE(Read());
    for (const std::string& cut : {std::string("DIRC"), std::string("DIRC\0\0\0\5", 8)})
        EXPECT_FALSE(ReadGitIndex(cut, 20));
}

TEST_F(GitIndexFile, AFileIsTheCommittedOneOnlyWhenItsObjectAndStatDataAreThoseStaged) {
    Git(tree, {"commit", "-q", "-m", "first"});
    BaseListing listing;
    listing.index = Read();
    ASSERT_TRUE(listing.index);
    CommittedCheck check(listing);
    // The index written well after the files: none is racily clean.
    listing.indexTime = {INT64_MAX / 2, 0};
    std::string room;
    const std::string object(
        listing.index->ObjectOf(listing.index->entries.front(), room)); // a.png's
    struct stat status {};
    ASSERT_EQ(stat((tree.Root() + "/a.png").c_str(), &status), 0);
    FileStamp stamp;
    stamp.known = true;
    stamp.ctimeSeconds = status.st_ctim.tv_sec;
    stamp.ctimeNanoseconds = static_cast<std::uint32_t>(status.st_ctim.tv_nsec);
    stamp.mtimeSeconds = status.st_mtim.tv_sec;
    stamp.mtimeNanoseconds = static_cast<std::uint32_t>(status.st_mtim.tv_nsec);
    stamp.inode = status.st_ino;
    stamp.uid = status.st_uid;
    stamp.gid = status.st_gid;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    EXPECT_TRUE(check.Same("a.png", object, false, stamp, size));

    FileStamp later = stamp;
    later.mtimeNanoseconds += 1;
    EXPECT_FALSE(check.Same("a.png", object, false, later, size));
    EXPECT_FALSE(check.Same("a.png", object, false, stamp, size + 1));
    EXPECT_FALSE(check.Same("a.png", std::string(40, '0'), false, stamp, size));
    EXPECT_FALSE(check.Same("a.png", object, false, FileStamp{}, size));
    EXPECT_FALSE(check.Same("missing.png", object, false, stamp, size));
    // Racily clean: written in the moment the index was.
    listing.indexTime = {stamp.mtimeSeconds, stamp.mtimeNanoseconds};
    EXPECT_FALSE(check.Same("a.png", object, false, stamp, size));
}

TEST_F(GitIndexFile, TheTreeOfTheWholeIndexIsKnownOnlyWhileTheIndexIsThatTree) {
    EXPECT_EQ(Read()->tree, ""); // nothing written from it yet
    Git(tree, {"commit", "-q", "-m", "first"});
    const std::string head = Git(tree, {"rev-parse", "HEAD^{tree}"});
    EXPECT_EQ(Read()->tree + "\n", head);
    tree.Write("a.png", "changed");
    EXPECT_EQ(Read()->tree + "\n", head); // the working tree is not the index
    Git(tree, {"add", "a.png"});
    EXPECT_EQ(Read()->tree, "");
    Git(tree, {"commit", "-q", "-m", "second"});
    tree.Write("new.png", "new");
    Git(tree, {"add", "--intent-to-add", "new.png"});
    EXPECT_EQ(Read()->tree, "");
}

// The commit's files as the index and `git diff-tree` tell them, against `git ls-tree`:
// files changed, added, deleted and renamed since, a file become a link and a folder, names
// with a newline and a byte that is no UTF-8, the whole tree and a part of it.
TEST_F(GitIndexFile, TheCommitsFilesToldFromTheIndexAreThoseGitLists) {
    Git(tree, {"commit", "-q", "-m", "base"});
    Git(tree, {"branch", "base"});
    tree.Write("a.png", "changed");
    tree.Write("b/added.png", "added");
    ASSERT_EQ(std::remove((tree.Root() + "/z.png").c_str()), 0);
    ASSERT_EQ(symlink("a.png", (tree.Root() + "/z.png").c_str()), 0);
    Git(tree, {"rm", "-q", "long/folder/name.png"});
    tree.Write("long/folder/name.png/now-a-folder.png", "");
    Git(tree, {"mv", "b/c d.png", "b/renamed.png"});
    Git(tree, {"rm", "-q", "b/e\nf.png"});
    Git(tree, {"add", "-A"});
    Git(tree, {"commit", "-q", "-m", "branch"});
    for (const std::vector<std::string>& roots :
         {std::vector<std::string>{tree.Root()}, {tree.Root() + "/b", tree.Root() + "/long"}}) {
        BaseRequest request;
        request.ref = "base";
        request.folder = tree.Root();
        request.roots = roots;
        const BaseListing fromIndex = ListBase(request);
        request.fromIndex = false;
        const BaseListing fromGit = ListBase(request);
        ASSERT_EQ(fromIndex.error, "");
        ASSERT_EQ(fromGit.error, "");
        EXPECT_TRUE(fromIndex.listedFromIndex);
        EXPECT_FALSE(fromGit.listedFromIndex);
        std::string listed[2];
        for (int i = 0; i < 2; ++i) {
            ForEachCommittedFile(i == 0 ? fromIndex : fromGit, [&](const CommittedFile& file) {
                listed[i] += std::string(file.mode) + " " + std::string(file.object) + " " +
                             std::string(file.path) + '\0';
            });
        }
        EXPECT_EQ(listed[0], listed[1]) << roots.size();
        EXPECT_NE(listed[1].find("b/c d.png"), std::string::npos);
    }
}

} // namespace
