// Budgets checked in-process: which files each budget counts, and the verdicts people read.

#include "report/budgets/budgets.h"
#include "report/budgets/verdict_text.h"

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

FileRow Row(const std::string& path, Kind kind, double kilobytes, std::uint64_t side) {
    FileRow row;
    row.path = path;
    row.kind = kind;
    row.kilobytes = kilobytes;
    row.info.width = side;
    row.info.height = side / 2;
    return row;
}

BudgetDefinition Budget(BudgetDefinition::Scope scope, const std::string& name,
                        const std::string& folder) {
    BudgetDefinition budget;
    budget.scope = scope;
    budget.name = name;
    budget.folder = folder;
    return budget;
}

// A check as a line: label, value, whether over, and the widest file of a max-side.
std::string Summary(const BudgetCheck& check) {
    const bool pixels = check.measure == BudgetCheck::Measure::kMaxSide;
    return BudgetLabel(check) + " " +
           (pixels ? std::to_string(check.valuePixels) + " " + check.widestPath
                   : std::to_string(static_cast<long>(check.value))) +
           (check.over ? " over" : " ok");
}

TEST(CheckBudgets, EachBudgetCountsItsOwnFiles) {
    const std::string top = "/game";
    std::vector<FileRow> rows = {
        Row("art/ui/a.png", Kind::kSprite, 100, 512),
        Row("art/ui/b.png", Kind::kTexture, 10, 64),
        Row("art/uix/c.png", Kind::kSprite, 1000, 2048),
        Row("art/world/broken.png", Kind::kTexture, 0, 0),
        Row("../other/d.png", Kind::kSprite, 5, 16),
    };
    rows[3].error = "truncated PNG header"; // never counted
    const Totals totals = AddUp(rows);

    BudgetDefinition total = Budget(BudgetDefinition::Scope::kEverything, "total", "");
    total.total = {{1114}, "1114 KB"};
    BudgetDefinition folder = Budget(BudgetDefinition::Scope::kFolder, "art/ui", "/game/art/ui");
    folder.total = {{109}, "109 KB"};
    BudgetDefinition side = Budget(BudgetDefinition::Scope::kEverything, "max-side", "");
    side.maxSide = {{2047}, "2047 px"};
    // Of the budget file in /game: its pattern starts there, and its kind filters.
    BudgetDefinition sprites = Budget(BudgetDefinition::Scope::kPattern, "sprites", top);
    sprites.path = *Pattern::Compile("art/**").pattern;
    sprites.kind = Kind::kSprite;
    sprites.total = {{1100}, "1100 KB"};
    sprites.maxSide = {{512}, "512 px"};
    sprites.source = {"tolvane.toml", 3};
    BudgetDefinition everything = Budget(BudgetDefinition::Scope::kPattern, "**", top);
    everything.total = {{2000}, "2000 KB"};
    everything.source = {"tolvane.toml", 9};

    const struct {
        std::vector<BudgetDefinition> budgets;
        std::vector<std::string> checks;
    } cases[] = {
        {{total}, {"total 1115 over"}},
        {{folder}, {"folder art/ui 110 over"}}, // not art/uix
        {{side}, {"max-side 2048 art/uix/c.png over"}},
        {{sprites}, {"sprites total 1100 ok", "sprites max-side 2048 art/uix/c.png over"}},
        {{everything}, {"** total 1110 ok"}}, // nothing outside its folder
        // The command line's first, as given; then the budget file's, in order.
        {{total, folder, side, everything},
         {"total 1115 over", "folder art/ui 110 over", "max-side 2048 art/uix/c.png over",
          "** total 1110 ok"}},
    };
    for (const auto& c : cases) {
        const std::vector<BudgetCheck> checks =
            CheckBudgets(c.budgets, rows, totals, nullptr, {top, nullptr, top});
        std::vector<std::string> summaries;
        for (const BudgetCheck& check : checks)
            summaries.push_back(Summary(check));
        EXPECT_EQ(summaries, c.checks);
    }
}

TEST(BudgetCounts, ComparesTheNameTheSystemGives) {
    // A folder whose name is no UTF-8: the report shows U+FFFD, the budget counts the bytes.
    const std::string folder = std::string("/game/caf") + '\xE9';
    const BudgetDefinition budget = Budget(BudgetDefinition::Scope::kFolder, "x", folder);
    EXPECT_TRUE(BudgetCounts(budget, folder + "/a.png", Kind::kTexture));
    EXPECT_FALSE(BudgetCounts(budget, "/game/caf\xEF\xBF\xBD/a.png", Kind::kTexture));
    std::vector<FileRow> rows = {Row("caf\xEF\xBF\xBD/a.png", Kind::kTexture, 7, 8)};
    rows[0].nativePath = std::string("caf") + '\xE9' + "/a.png";
    BudgetDefinition limited = budget;
    limited.total = {{1}, "1 KB"};
    const std::vector<BudgetCheck> checks =
        CheckBudgets({limited}, rows, AddUp(rows), nullptr, {"/game", nullptr, "/game"});
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].value, 7);
}

BudgetCheck Check(BudgetCheck::Measure measure, double value, double limit, std::string written) {
    BudgetCheck check;
    check.measure = measure;
    check.name = MeasureName(measure);
    check.value = value;
    check.limit = limit;
    check.limitWritten = std::move(written);
    check.over = value > limit;
    return check;
}

TEST(VerdictLine, ShowsTheLimitAsWrittenAndTheValueInItsUnit) {
    BudgetCheck fromFile = Check(BudgetCheck::Measure::kTotal, 118385.888, 24576, "24 MiB");
    fromFile.name = "Unit models";
    fromFile.source = {"tolvane.toml", 9};
    BudgetCheck percent = Check(BudgetCheck::Measure::kGrowth, 2048, 1638.4, "5%");
    percent.limitPercent = 5;
    percent.severity = Severity::kWarning;
    BudgetCheck side = Check(BudgetCheck::Measure::kMaxSide, 0, 0, "2048 px");
    side.limitPixels = 2048;
    side.valuePixels = 4096;
    side.over = true;
    side.widestPath = "art/big.png";
    const struct {
        BudgetCheck check;
        const char* line;
    } cases[] = {
        {fromFile, "budget exceeded: Unit models (tolvane.toml:9): total 115.6 MiB > 24 MiB"},
        {Check(BudgetCheck::Measure::kTotal, 1.5 * 1024 * 1024, 1024 * 1024, "1gb"),
         "budget exceeded: total 1.5 GB > 1gb"},
        // One decimal would put the value on its limit: as many as it takes.
        {Check(BudgetCheck::Measure::kTotal, 1024.04, 1024, "1024 KB"),
         "budget exceeded: total 1024.04 KB > 1024 KB"},
        {Check(BudgetCheck::Measure::kGrowth, 1.5, 1, "1 KiB"),
         "budget exceeded: growth 1.5 KiB > 1 KiB"},
        {percent, "warning: budget exceeded: growth 2.0 MiB > 5% of the baseline (1.6 MiB)"},
        {side, "budget exceeded: max-side 4096 px > 2048 px (art/big.png)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerdictLine(c.check), c.line);
    EXPECT_EQ(CheckText(Check(BudgetCheck::Measure::kTotal, 1023.96, 1024, "1 MiB")),
              "total 1.0 MiB <= 1 MiB");
}

} // namespace

// The folder a budget counts whole, for the page to frame.
TEST(CheckBudgets, NameTheFolderABudgetCountsWhole) {
    const std::string top = "/work/game";
    std::vector<FileRow> rows = {Row("./art/ui/icons/a.png", Kind::kTexture, 1, 8),
                                 Row("./art/b.png", Kind::kTexture, 1, 8)};
    const struct {
        const char* pattern;
        const char* folder;
    } cases[] = {
        {"art/ui/**", "./art/ui"}, {"/art/ui/", "./art/ui"}, {"art/ui/icons/", "./art/ui/icons"},
        {"art/**", "./art"},       {"/art/", "./art"},       {"ui/", ""}, // ui at any depth
        {"art/*/**", ""},          {"art/ui/*.png", ""},     {"**", ""},
        {"sounds/**", ""}, // counts no file
    };
    std::vector<BudgetDefinition> budgets;
    for (const char* folder : {"/work/game/art/ui", "/work/game/art", "/work/game/sounds"}) {
        budgets.push_back(Budget(BudgetDefinition::Scope::kFolder, folder, folder));
        budgets.back().total = {{1}, "1 KB"};
    }
    for (const auto& c : cases) {
        BudgetDefinition budget = Budget(BudgetDefinition::Scope::kPattern, c.pattern, top);
        budget.path = *Pattern::Compile(c.pattern).pattern;
        budget.total = {{1}, "1 KB"};
        budget.source = {"tolvane.toml", 1};
        budgets.push_back(budget);
    }
    const std::vector<BudgetCheck> checks =
        CheckBudgets(budgets, rows, AddUp(rows), nullptr, {top, nullptr, top});
    ASSERT_EQ(checks.size(), 3 + std::size(cases));
    EXPECT_EQ(checks[0].folder, "./art/ui");
    EXPECT_EQ(checks[1].folder, "./art");
    EXPECT_EQ(checks[2].folder, "");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(checks[3 + i].folder, cases[i].folder) << cases[i].pattern;
}

TEST(CheckBudgets, WithAComparisonEachTotalKnowsItsValueBefore) {
    const std::string top = "/game";
    const std::vector<FileRow> rows = {Row("art/ui/a.png", Kind::kSprite, 100, 512),
                                       Row("art/world/b.png", Kind::kTexture, 50, 64)};
    Baseline baseline;
    baseline.files = {{"art/ui/a.png", 80, "sprite"},
                      {"art/ui/gone.png", 5, "sprite"},
                      {"art/world/b.png", 50, "texture"}};
    baseline.totalKilobytes = 135;
    std::vector<KeyedRow> keyed;
    for (const FileRow& row : rows)
        keyed.push_back({row.path, &row});
    const BaselineComparison comparison = CompareWithBaseline(baseline, keyed, 150);

    BudgetDefinition total = Budget(BudgetDefinition::Scope::kEverything, "total", "");
    total.total = {{1000}, "1000 KB"};
    BudgetDefinition folder = Budget(BudgetDefinition::Scope::kFolder, "art/ui", "/game/art/ui");
    folder.total = {{1000}, "1000 KB"};
    folder.growth = {{10}, "10 KB"};
    BudgetDefinition side = Budget(BudgetDefinition::Scope::kEverything, "max-side", "");
    side.maxSide = {{4096}, "4096 px"};
    const std::vector<BudgetCheck> checks =
        CheckBudgets({total, folder, side}, rows, AddUp(rows), &comparison, {top, &baseline, top});
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(checks[0].before, 135.0);
    EXPECT_EQ(checks[0].value, 150.0);
    EXPECT_EQ(checks[1].before, 85.0) << "its files then, the one gone since included";
    EXPECT_EQ(checks[1].value, 100.0);
    EXPECT_EQ(checks[2].measure, BudgetCheck::Measure::kGrowth);
    EXPECT_EQ(checks[2].before, 85.0);
    EXPECT_EQ(checks[2].value, 15.0);
    EXPECT_EQ(checks[3].measure, BudgetCheck::Measure::kMaxSide);
    EXPECT_EQ(checks[3].before, std::nullopt);

    // Without a comparison, no value before.
    for (const BudgetCheck& check :
         CheckBudgets({total, folder}, rows, AddUp(rows), nullptr, {top, nullptr, top}))
        EXPECT_EQ(check.before, std::nullopt) << BudgetLabel(check);
}
