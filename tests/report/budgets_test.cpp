// Which report paths lie in a folder of --folder-budget.

#include "report/budgets.h"

#include <gtest/gtest.h>

namespace {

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

TEST(FolderIsInReport, IsAPathOrLiesInOne) {
    const std::vector<std::string> paths = {"art/", "./props", "/abs/sounds", "levels/one"};
    for (const char* folder : {"art", "art/", "art/ui", "art/ui/x/", "./props", "./props/a",
                               "/abs/sounds/loud", "/abs/sounds", "/abs", "/", "levels", "levels/"})
        EXPECT_TRUE(FolderIsInReport(folder, paths)) << folder;
    for (const char* folder :
         {"props", "./art", "artwork", "ar", "/ab", "sounds", "lev", "levels/two", "one"})
        EXPECT_FALSE(FolderIsInReport(folder, paths)) << folder;
}

} // namespace
