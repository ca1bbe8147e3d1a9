// Reading the budget file: every key, and errors that name the file and the line.

#include "report/config/config.h"

#include <gtest/gtest.h>

namespace {

TEST(Config, ReadsEveryKey) {
    const ConfigReading reading = ReadConfig(R"(# tolvane.toml
root = true
paths = ["assets", "more"]
kind = "sprite"
exclude = ["**/_source/**"]
baseline = "budgets/assets.json"

[[rule]]
path = "assets/ui/**"
kind = "old-model"

[[budget]]
name = "UI"
path = "assets/ui/**"
kind = "old-model"
total = "48 MiB"
max-side = 2048
growth = "1 MiB"
growth-percent = 5.5
severity = "warning"

[[budget]]
total = 512

[checks]
npot = "warning"
duplicates = "error"

[[allow]]
path = "assets/loading/**"
finding = "max-side"
reason = "full-screen art, streamed"

[[allow]]
finding = "UI"
reason = "until the new atlas"
)",
                                             "tolvane.toml", "/game");
    ASSERT_EQ(reading.error, "");
    const Config& config = *reading.config;
    EXPECT_TRUE(config.root);
    EXPECT_EQ(config.paths, (std::vector<std::string>{"assets", "more"}));
    EXPECT_EQ(config.kind, Kind::kSprite);
    ASSERT_EQ(config.exclude.size(), 1u);
    EXPECT_TRUE(config.exclude[0].pattern.Matches("a/_source/b.png"));
    EXPECT_EQ(config.exclude[0].line, 5u);
    EXPECT_EQ(config.baseline, "budgets/assets.json");
    const Rule* rule = config.rules.RuleFor("/game/assets/ui/a.png");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->kind, Kind::kOldModel);
    EXPECT_EQ(rule->source.line, 8u);
    ASSERT_EQ(config.budgets.size(), 2u);
    const BudgetDefinition& ui = config.budgets[0];
    EXPECT_EQ(ui.name, "UI");
    EXPECT_TRUE(ui.path.Matches("assets/ui/x/a.png"));
    EXPECT_EQ(ui.kind, Kind::kOldModel);
    EXPECT_EQ(ui.total->value, 48 * 1024.0);
    EXPECT_EQ(ui.maxSide->value, 2048u);
    EXPECT_EQ(ui.growth->value, 1024.0);
    EXPECT_EQ(ui.growthPercent->value, 5.5);
    // The limits as written, which the verdicts repeat.
    EXPECT_EQ(ui.total->written, "48 MiB");
    EXPECT_EQ(ui.maxSide->written, "2048 px");
    EXPECT_EQ(ui.growth->written, "1 MiB");
    EXPECT_EQ(ui.growthPercent->written, "5.5%");
    EXPECT_EQ(ui.severity, Severity::kWarning);
    EXPECT_EQ(ui.source.file, "tolvane.toml");
    EXPECT_EQ(ui.source.line, 12u);
    const BudgetDefinition& all = config.budgets[1];
    EXPECT_EQ(all.name, "**"); // the default path names it
    EXPECT_TRUE(all.path.Matches("x/y.png"));
    EXPECT_EQ(all.total->value, 512.0);
    EXPECT_EQ(all.total->written, "512 KB");
    EXPECT_EQ(all.severity, Severity::kError);
    ASSERT_TRUE(config.checks.npot && config.checks.duplicates);
    EXPECT_EQ(config.checks.npot->severity, Severity::kWarning);
    EXPECT_EQ(config.checks.npot->source.line, 26u);
    EXPECT_EQ(config.checks.duplicates->severity, Severity::kError);
    EXPECT_EQ(config.checks.duplicates->source.file, "tolvane.toml");
    ASSERT_EQ(config.allows.size(), 2u);
    const Allow& loading = config.allows[0];
    ASSERT_TRUE(loading.path.has_value());
    EXPECT_TRUE(loading.path->Matches("assets/loading/a/b.png"));
    EXPECT_EQ(loading.finding, "max-side");
    EXPECT_EQ(loading.reason, "full-screen art, streamed");
    EXPECT_EQ(loading.folder, "/game");
    EXPECT_EQ(loading.source.line, 29u);
    EXPECT_FALSE(config.allows[1].path.has_value()); // every file, and findings of none
    EXPECT_EQ(config.allows[1].finding, "UI");
}

TEST(Config, EveryKeyIsOptional) {
    const ConfigReading reading = ReadConfig("", "tolvane.toml", "/game");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.config->paths, std::vector<std::string>{"."});
    EXPECT_FALSE(reading.config->kind.has_value());
    EXPECT_TRUE(reading.config->budgets.empty());
    EXPECT_FALSE(reading.config->checks.Any());
}

TEST(Config, LettersOfAnyScriptInStrings) {
    // A line-ending backslash in a multi-line string, then a letter beyond ASCII.
    const ConfigReading reading =
        ReadConfig("[[budget]]\nname = \"\"\"\\\n  \xC3\xA9l\xC3\xA9ments\"\"\"\npath = "
                   "\"\xD1\x88/**\"\ntotal = 1\n",
                   "t.toml", "/game");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.config->budgets[0].name, "\xC3\xA9l\xC3\xA9ments");
    EXPECT_TRUE(reading.config->budgets[0].path.Matches("\xD1\x88/a.png"));
}

TEST(Config, BracketsAtTheStartOfALineInsideStrings) {
    // Only a line outside every string can be a table's header.
    const char* const texts[] = {
        "[[budget]]\nname = \"\"\"\n[!x]\n\"\"\"\ntotal = 1\n",
        "[[budget]]\nname = '''\n[!x]\n[[ ]]\n'''\ntotal = 1\n",
        "[[budget]]\nname = \"\"\"a\\\n[!x]\"\"\"\ntotal = 1\n",
        "[[budget]]\nname = \"\"\"\\\"\"\"\n[!x] \\\\\"\"\"\ntotal = 1\n",
        "[[budget]]\nname = \"\"\"\n'''\n[!x]\"\"\"\ntotal = 1\n",
        "[[budget]] # \"\"\"\nname = \"'''\"\ntotal = 1\n",
        "[[budget]]\r\nname = \"\"\"\\\r\n[!x]\"\"\"\r\ntotal = 1\r\n",
    };
    for (const char* text : texts) {
        const ConfigReading reading = ReadConfig(text, "t.toml", "/game");
        EXPECT_EQ(reading.error, "") << text;
    }
    // Once the string closes, a bad header is refused again at its line.
    EXPECT_EQ(ReadConfig("name = \"\"\"\n[x]\"\"\"\n[ !x]\n", "t.toml", "/game").error,
              "t.toml:3: expected a table's name after '['");
}

TEST(Config, ErrorsNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"paths = [\"a\"]\nkind = \n", "t.toml:2: "}, // toml++'s own words follow
        {"paths = [\"a\"]\n\n [[ <budget]]\n", "t.toml:3: expected a table's name after '['"},
        {"[\n", "t.toml:1: expected a table's name after '['"},
        {"name = \"\xD1\x88\" # \xD1\x88\npa\xD1\x88hs = 1\n",
         "t.toml:2: a letter beyond ASCII outside a string or a comment"},
        {"\"\" =-\"\xCB\x94", "t.toml:1: "},
        {"\n\ncolour = 1\n",
         "t.toml:3: unknown key 'colour'; the keys are root, paths, kind, exclude, baseline, "
         "rule, budget, profile, checks, allow"},
        {"kind = \"sprites\"\n",
         "t.toml:1: kind: unknown kind 'sprites'; the kinds are texture, sprite, old-model or "
         "new-model"},
        {"kind = 1\n", "t.toml:1: kind must be a string"},
        {"paths = \"art\"\n", "t.toml:1: paths must be a list of strings"},
        {"kind = \"sprite\"\npaths = [\n]\n",
         "t.toml:2: paths: an empty list, which reads nothing"},
        {"paths = [\"a\", \"\"]\n", "t.toml:1: paths: an empty path"},
        {"paths = [\"art\",\n 2]\n", "t.toml:2: paths must be a list of strings"},
        {"root = \"yes\"\n", "t.toml:1: root must be true or false"},
        {"exclude = [\"[a\"]\n", "t.toml:1: exclude: pattern '[a': '[' without its ']'"},
        {"[[rule]]\npath = \"ui/**\"\n", "t.toml:1: a [[rule]] needs a path and a kind"},
        {"[[rule]]\npath = \"ui\"\nkind = \"sprite\"\nsize = 1\n",
         "t.toml:4: unknown key 'size' in [[rule]]; the keys are path, kind"},
        {"rule = 1\n", "t.toml:1: rule must be written [[rule]]"},
        {"[[budget]]\nname = \"UI\"\n",
         "t.toml:1: a [[budget]] needs a limit: total, max-side, growth or growth-percent"},
        {"[[budget]]\ntotal = \"48 MB\"\n\n[[budget]]\ntotal = \"48  MB\"\n",
         "t.toml:5: total: '48  MB' is not a size: a number of kilobytes, or a number with a "
         "unit KB, MB, GB, KiB, MiB or GiB"},
        {"[[budget]]\ntotal = -1\n", "t.toml:2: total must be a size: a number of kilobytes, "
                                     "or a number with a unit KB, MB, GB, KiB, MiB or GiB"},
        {"[[budget]]\nmax-side = 20.5\n", "t.toml:2: max-side must be a whole number of pixels"},
        {"[[budget]]\ngrowth-percent = \"5%\"\n",
         "t.toml:2: growth-percent must be a number of percent, 0 or more"},
        {"[[budget]]\ntotal = 1\nseverity = \"fatal\"\n",
         "t.toml:3: severity: unknown severity 'fatal'; the severities are error or warning"},
        {"[[budget]]\ntotal = 1\nmax_side = 5\n",
         "t.toml:3: unknown key 'max_side' in [[budget]]; the keys are name, path, kind, total, "
         "max-side, growth, growth-percent, severity"},
        {"[checks]\nnpot = \"warning\"\nduplicates = \"Error\"\n",
         "t.toml:3: duplicates: unknown severity 'Error'; the severities are error or warning"},
        {"[checks]\nnpot = true\n", "t.toml:2: npot must be a string"},
        {"[checks]\n\nsquare = \"error\"\n",
         "t.toml:3: unknown key 'square' in [checks]; the keys are npot, duplicates"},
        {"checks = \"npot\"\n", "t.toml:1: checks must be a table, written [checks]"},
        {"\n[[allow]]\nfinding = \"max-side\"\n",
         "t.toml:2: an [[allow]] needs a finding and a reason"},
        {"[[allow]]\nfinding = \"max-side\"\nreason = \" \"\n",
         "t.toml:3: reason: empty; say why the finding is allowed"},
        {"[[allow]]\nfinding = \"max-side\"\nreason = \"r\"\nbudget = \"UI\"\n",
         "t.toml:4: unknown key 'budget' in [[allow]]; the keys are path, finding, reason"},
        {"[[allow]]\npath = \"[a\"\nfinding = \"max-side\"\nreason = \"r\"\n",
         "t.toml:2: path: pattern '[a': '[' without its ']'"},
        {"allow = 1\n", "t.toml:1: allow must be written [[allow]]"},
    };
    for (const auto& c : cases) {
        const ConfigReading reading = ReadConfig(c.text, "t.toml", "/game");
        EXPECT_FALSE(reading.config.has_value()) << c.text;
        EXPECT_EQ(reading.error.substr(0, std::string(c.error).size()), c.error) << c.text;
        EXPECT_EQ(reading.error.find('\n'), std::string::npos) << reading.error;
    }
    const std::string nul("paths = [\"a\"]\n[[\0]]\n", 17);
    EXPECT_EQ(ReadConfig(nul, "t.toml", "/game").error,
              "t.toml:2: a NUL byte, which no TOML file holds");
}

} // namespace
