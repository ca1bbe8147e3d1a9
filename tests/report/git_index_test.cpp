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
#include <cstdlib>

#include <sys/stat.h>

namespace {

std::string Git(const ScratchTree& tree, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-c", "user.name=T", "-c", "user.email=t@t"});
    const GitAnswer answer = RunGit(tree.Root(), arguments);
    EXPECT_EQ(answer.error, "") << "git is needed here: scripts/install-deps installs it";
    return answer.out;
}

// "mode object stage\tpath" lines, as ls-files --stage writes them, of what the index holds.
std::string Staged(const std::vector<IndexEntry>& entries) {
    std::string lines;
    for (const IndexEntry& entry : entries)
        lines += entry.object + "\t" + entry.path + (entry.plain ? "" : " (not plain)") + '\0';
    return lines;
}

std::string GitStaged(const ScratchTree& tree) {
    const std::string out = Git(tree, {"ls-files", "--stage", "-z"});
    std::string lines;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\0', at);
        const std::string line = out.substr(at, end - at);
        // "<mode> <object> <stage>\t<path>"
        lines +=
            line.substr(7, line.find(' ', 7) - 7) + "\t" + line.substr(line.find('\t') + 1) + '\0';
        at = end + 1;
    }
    return lines;
}

class GitIndex : public ::testing::Test {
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

    std::optional<std::vector<IndexEntry>> Read() const {
        const WholeFile index = ReadWholeFile(tree.Root() + "/.git/index");
        EXPECT_TRUE(index.ok);
        return ReadGitIndex(index.text, 20);
    }

    ScratchTree tree;
};

TEST_F(GitIndex, EveryVersionReadsWhatGitListsAndSplitOrSparseIndexesAreRefused) {
    for (const char* version : {"2", "3", "4"}) {
        Git(tree, {"update-index", "--index-version", version});
        if (std::string(version) == "3")
            Git(tree, {"update-index", "--skip-worktree", "z.png"}); // an extended entry
        const auto entries = Read();
        ASSERT_TRUE(entries) << version;
        std::string expected = GitStaged(tree);
        if (std::string(version) != "2")
            expected.insert(expected.find("z.png") + 5, " (not plain)");
        EXPECT_EQ(Staged(*entries), expected) << version;
    }
    Git(tree, {"update-index", "--split-index"});
    EXPECT_FALSE(Read());
    for (const std::string& cut : {std::string("DIRC"), std::string("DIRC\0\0\0\5", 8)})
        EXPECT_FALSE(ReadGitIndex(cut, 20));
}

TEST_F(GitIndex, AFileIsTheCommittedOneOnlyWhenItsObjectAndStatDataAreThoseStaged) {
    Git(tree, {"commit", "-q", "-m", "first"});
    BaseListing listing;
    listing.index = Read();
    ASSERT_TRUE(listing.index);
    CommittedCheck check(listing);
    // The index written well after the files: none is racily clean.
    listing.indexTime = {INT64_MAX / 2, 0};
    const std::string object = listing.index->front().object; // a.png's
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

} // namespace
