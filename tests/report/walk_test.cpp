// The walk: which folders it enters.

#include "report/walk/walk.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Walk, NeverEntersAFolderItIsToldToSkip) {
    ScratchTree tree;
    for (const char* file : {"art/a.png", "art/locked/b.png", "art/locked/deep/c.png",
                             "art/open/d.png", "art/open/deep/e.png"})
        tree.Write(file, "");
    const RootsChecking checking = CheckRoots({tree.Root() + "/art"});
    ASSERT_EQ(checking.usageError, "");
    // Below the root, with '/' on every system.
    const auto below = [&](std::string path) {
        path.erase(0, tree.Root().size() + 5);
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    };
    std::vector<std::string> asked;
    std::vector<std::string> found;
    const WalkResult result = Walk(
        checking.roots,
        [&](FileRun&& files) {
            for (const FoundFile& file : files.files)
                found.push_back(below(file.path));
        },
        [&](const std::string& folder) {
            asked.push_back(below(folder));
            return asked.back() == "locked";
        });
    EXPECT_TRUE(result.unreadable.empty());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"locked", "open", "open/deep"}));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"a.png", "open/d.png", "open/deep/e.png"}));
}

} // namespace
