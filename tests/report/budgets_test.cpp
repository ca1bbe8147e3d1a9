// Which folders of --folder-budget the report's paths can lie in.

#include "report/budgets/budgets.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderIsInReport, IsAPathOrLiesInOne) {
    // However either is typed: the folders are compared as identities.
    const std::string current = Identity("/work/game", "/");
    const std::vector<std::string> paths = {"art/", "./props", "/abs/sounds", "levels/one"};
    for (const char* folder : {"art", "art/", "./art", "art/ui", "art/ui/x/", "./props", "props",
                               "./props/a", "/abs/sounds/loud", "/abs/sounds", "/abs", "/",
                               "levels", "levels/", "../game/art", "/work/game/art/ui"})
        EXPECT_TRUE(FolderIsInReport(folder, paths, current)) << folder;
    for (const char* folder : {"artwork", "ar", "/ab", "sounds", "lev", "levels/two", "one"})
        EXPECT_FALSE(FolderIsInReport(folder, paths, current)) << folder;
}

} // namespace
