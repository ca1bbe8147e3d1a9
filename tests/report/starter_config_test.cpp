// The budget file --init writes: read back by the budget file's own reader, whatever the
// folders are named, with budgets the tree it was written for keeps.

#include "report/config/config.h"
#include "report/config/toml_string.h"
#include "report/run/starter_config.h"

#include <gtest/gtest.h>

namespace {

ConfigReading ReadBack(const std::string& text) {
    return ReadConfig(text, "tolvane.toml", "/game");
}

TEST(StarterConfig, NamesOfEveryKindAreReadBackAsThemselves) {
    const std::vector<std::string> names = {
        "art",
        "say \"hi\"",
        "back\\slash",
        "C:\\art\\x41",
        "two\nlines",
        "tab\tcr\rff\fbs\b",
        "esc\x1B[31m del\x7F nul-free \x01",
        "caf\xC3\xA9 \xE2\x80\xA8 line separator",
        "# not a comment ] [ = ,",
        "'single' '''",
    };
    for (const std::string& name : names) {
        const std::optional<std::string> quoted = TomlString(name);
        ASSERT_TRUE(quoted) << name;
        StarterTree tree;
        tree.paths.paths = {*quoted};
        tree.images = 1;
        tree.kilobytes = 1;
        tree.largestSide = 1;
        const ConfigReading reading = ReadBack(StarterConfigText(tree));
        ASSERT_EQ(reading.error, "") << name;
        EXPECT_EQ(reading.config->paths, std::vector<std::string>{name});
    }
}

TEST(StarterConfig, ANameThatIsNotUtf8HasNoTomlString) {
    for (const char* name : {"caf\xE9", "\xC3", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"})
        EXPECT_EQ(TomlString(name), std::nullopt) << name;
}

TEST(StarterConfig, PathsAreTheTopFoldersThatHoldImages) {
    struct Case {
        const char* what;
        std::vector<std::string> images;
        std::vector<std::string> paths;
        std::string unwritable;
    };
    const std::vector<Case> cases = {
        {"each folder once, sorted by bytes",
         {"ui/a.png", "Art/b.png", "ui/deep/c.png", "art/d.png"},
         {"\"Art\"", "\"art\"", "\"ui\""},
         ""},
        {"an image at the top: the whole tree", {"art/a.png", "logo.png"}, {"\".\""}, ""},
        {"a folder no TOML string names: the whole tree",
         {"art/a.png", "caf\xE9/b.png"},
         {"\".\""},
         "caf\xE9"},
        {"a name escaped", {"a \"b\"/c.png"}, {"\"a \\\"b\\\"\""}, ""},
    };
    for (const Case& c : cases) {
        const StarterPaths starter = StarterPathsOf(c.images);
        EXPECT_EQ(starter.paths, c.paths) << c.what;
        EXPECT_EQ(starter.unwritable, c.unwritable) << c.what;
    }
}

TEST(StarterConfig, BudgetsAreJustAboveTodaysTree) {
    struct Case {
        double kilobytes;
        std::uint64_t largestSide;
        std::uint64_t totalMiB;
        std::uint64_t maxSide;
    };
    const std::vector<Case> cases = {
        {0.001953125, 1, 1, 1},               // a 1x1 sprite: at least 1 MiB
        {930.0, 513, 1, 1024},                // 1023 KB with a tenth more
        {931.0, 1024, 2, 1024},               // a power of two stays
        {20 * 1024.0, 1025, 22, 2048},        // 20 MiB: 22
        {1048576.0 * 3, 70000, 3380, 131072}, // 3 GiB
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarterTotalMiB(c.kilobytes), c.totalMiB) << c.kilobytes;
        EXPECT_GE(static_cast<double>(StarterTotalMiB(c.kilobytes)) * 1024.0, c.kilobytes);
        EXPECT_EQ(StarterMaxSide(c.largestSide), c.maxSide) << c.largestSide;

        StarterTree tree;
        tree.paths.paths = {"\"art\""};
        tree.images = 2;
        tree.kilobytes = c.kilobytes;
        tree.largestSide = c.largestSide;
        const ConfigReading reading = ReadBack(StarterConfigText(tree));
        ASSERT_EQ(reading.error, "");
        ASSERT_EQ(reading.config->budgets.size(), 1u);
        const BudgetDefinition& budget = reading.config->budgets[0];
        ASSERT_TRUE(budget.total && budget.maxSide);
        EXPECT_EQ(budget.total->value, static_cast<double>(c.totalMiB) * 1024.0);
        EXPECT_EQ(budget.maxSide->value, c.maxSide);
        EXPECT_TRUE(reading.config->rules.Empty()); // the examples are comments
    }
}

} // namespace
