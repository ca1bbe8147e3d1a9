// Which folders of --folder-budget the report's paths can lie in, and which folder a budget
// counts whole, for the page to frame.

#include "report/budgets/budgets.h"
#include "report/config/config.h"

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

TEST(CheckBudgets, NameTheFolderABudgetCountsWhole) {
    const std::string current = Identity("/work/game", "/");
    std::vector<FileRow> rows(2);
    rows[0].path = "./art/ui/icons/a.png";
    rows[1].path = "./art/b.png";
    const struct {
        const char* pattern;
        const char* folder;
    } cases[] = {
        {"art/ui/**", "./art/ui"}, {"/art/ui/", "./art/ui"}, {"art/ui/icons/", "./art/ui/icons"},
        {"art/**", "./art"},       {"/art/", "./art"},       {"ui/", ""}, // ui at any depth
        {"art/*/**", ""},          {"art/ui/*.png", ""},     {"**", ""},
        {"sounds/**", ""}, // counts no file
    };
    Config config;
    config.folder = current;
    for (const auto& c : cases) {
        ConfigBudget budget = {
            c.pattern, *Pattern::Compile(c.pattern).pattern, true, {}, 1, {}, {}, {}, {}, {}};
        config.budgets.push_back(budget);
    }
    ReportOptions options;
    options.folderBudgets = {{"art/ui", 1}, {"./art/", 1}, {"sounds", 1}};
    const std::vector<BudgetCheck> checks =
        CheckBudgets(options, rows, Totals{}, nullptr, {current, &config, nullptr});
    ASSERT_EQ(checks.size(), 3 + std::size(cases));
    EXPECT_EQ(checks[0].folder, "./art/ui");
    EXPECT_EQ(checks[1].folder, "./art");
    EXPECT_EQ(checks[2].folder, "");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(checks[3 + i].folder, cases[i].folder) << cases[i].pattern;
}

} // namespace
