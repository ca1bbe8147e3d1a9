// Files written whole or not at all, as the baseline is: the folders are made, and a
// failure names its reason and leaves nothing beside the file.

#include "report/output/output_file.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Counts the direct entries of the folder, not those of its subfolders. The tests use it to notice
// a stray file beside the target, whatever its name. The iterator throws when the folder is
// missing, which fails the test.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

TEST(WriteWholeFile, MakesTheFoldersAndReplacesTheFile) {
    const ScratchTree tree;
    const std::string path = tree.Root() + "/keep/budgets/art.json";
    // The first call has to make both keep and budgets; the second meets folders and a file that
    // already exist and must replace the text.
    EXPECT_EQ(WriteWholeFile(path, "first"), std::nullopt);
    EXPECT_EQ(WriteWholeFile(path, "second"), std::nullopt);
    EXPECT_EQ(tree.Read("keep/budgets/art.json"), "second");
    // Only art.json may remain: a working file left by either write would make this 2.
    EXPECT_EQ(EntriesIn(tree.PathOf("keep/budgets")), 1u);
}

TEST(WriteWholeFile, FailureSaysWhyAndLeavesNothing) {
    const ScratchTree tree;
    // A plain file takes the name of a needed folder, so the write must fail while making folders.
    tree.Write("budgets", "");
    EXPECT_EQ(WriteWholeFile(tree.Root() + "/budgets/ui/art.json", "text"),
              "cannot make its folder: not a folder");
    EXPECT_EQ(tree.Read("budgets"), "");

    // Here the parent folder is fine but the target name itself belongs to a folder. Only the
    // failure is checked, not its wording.
    tree.MakeFolder("keep/art.json");
    EXPECT_NE(WriteWholeFile(tree.Root() + "/keep/art.json", "text"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(tree.PathOf("keep/art.json")));
    EXPECT_EQ(EntriesIn(tree.PathOf("keep")), 1u);
}

#ifndef _WIN32
TEST(WriteWholeFile, KeepsThePermissionsAndReplacesThroughALink) {
    namespace fs = std::filesystem;
    const ScratchTree tree;
    tree.Write("keep/art.json", "first");
    // The mode is 0640. Under the common umask 022 a newly made file would get 0644, so a
    // replacement that did not carry the old mode over would show.
    fs::permissions(tree.PathOf("keep/art.json"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteWholeFile(tree.Root() + "/keep/art.json", "second"), std::nullopt);
    EXPECT_EQ(fs::status(tree.PathOf("keep/art.json")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A link, relative to its own folder, to a link: the file at the end gets the text.
    fs::create_directory(tree.PathOf("links"));
    fs::create_symlink("../keep/art.json", tree.PathOf("links/first"));
    // The chain runs links/art.json, links/first, ../keep/art.json. Each step is resolved from
    // links, not from the working directory.
    fs::create_symlink("first", tree.PathOf("links/art.json"));
    EXPECT_EQ(WriteWholeFile(tree.Root() + "/links/art.json", "third"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(tree.PathOf("links/art.json")));
    EXPECT_TRUE(fs::is_symlink(tree.PathOf("links/first")));
    EXPECT_EQ(tree.Read("keep/art.json"), "third");
    // Both folders are counted, since a leftover could lie beside the real file or beside the
    // links.
    EXPECT_EQ(EntriesIn(tree.PathOf("keep")), 1u);
    EXPECT_EQ(EntriesIn(tree.PathOf("links")), 2u);
    EXPECT_EQ(fs::status(tree.PathOf("keep/art.json")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplacingFile, AWriterStoppedBySignalLeavesNoNewFile) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const ScratchTree tree;
        tree.Write("base.json", "old");
        const std::string path = tree.Root() + "/base.json";
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // As a shell starts it, whatever this process ignores.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            execl(REPLACING_FILE_CHILD, REPLACING_FILE_CHILD, path.c_str(), nullptr);
            // Reached only if execl fails. _exit ends the forked copy without running the exit
            // handlers it shares with the test process.
            _exit(127);
        }
        // Once the new file is there beside the old one, the child waits for the signal.
        int status = 0;
        bool exited = false;
        // The folder starts with base.json alone, so a second entry is the child's new file.
        // WNOHANG makes waitpid return 0 while the child runs, and its id once it has ended, so an
        // early exit stops the loop instead of hanging it.
        while (EntriesIn(tree.PathOf("")) < 2 && !exited) {
            exited = waitpid(child, &status, WNOHANG) == child;
            usleep(1000);
        }
        ASSERT_FALSE(exited) << "the child ended by itself: " << status;
        kill(child, signal);
        // Waiting for the end first means the folder is counted after the child can no longer
        // change it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child must die of the signal itself; an ordinary exit after tidying up would not
        // pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(EntriesIn(tree.PathOf("")), 1u) << "signal " << signal;
        EXPECT_EQ(tree.Read("base.json"), "old");
    }
}
#endif

} // namespace
