// The budget file: found from any subfolder, its paths, kinds, exclusions and budgets, and
// the command line adding to it.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#include <map>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace {

using Json = nlohmann::json;

class ConfigFile : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("assets/ui/button.png", samples::Png(256, 64));      // sprite: 32 KB
        tree.Write("assets/ui/icons/a.png", samples::Png(64, 64));      // sprite: 8 KB
        tree.Write("assets/world/rock.png", samples::Png(512, 512));    // texture: 748 KB
        tree.Write("assets/_source/big.png", samples::Png(4096, 4096)); // excluded
        tree.Write("assets/_source/broken.png", "not an image");        // excluded, never opened
    }

    // path -> kind of a JSON report.
    static std::map<std::string, std::string> Kinds(const ProgramResult& result) {
        std::map<std::string, std::string> kinds;
        const Json report = Json::parse(result.out);
        for (const Json& file : report["files"])
            kinds[file["path"].get<std::string>()] = file["kind"].get<std::string>();
        return kinds;
    }
};

constexpr const char* kBudgetFile = R"(paths = ["assets"]
kind = "texture"
exclude = ["**/_source/**"]

[[rule]]
path = "assets/ui/**"   # below the budget file's folder
kind = "sprite"
)";

TEST_F(ConfigFile, IsFoundFromSubfoldersAndGivesPathsKindsAndExclusions) {
    tree.Write("tolvane.toml", kBudgetFile);
    const std::map<std::string, std::string> fromRoot = {
        {ReportPath("assets", "ui/button.png"), "sprite"},
        {ReportPath("assets", "ui/icons/a.png"), "sprite"},
        {ReportPath("assets", "world/rock.png"), "texture"},
    };
    const ProgramResult root = RunFinding({"-f", "json"});
    ASSERT_EQ(root.exitCode, 0) << root.err;
    EXPECT_EQ(Kinds(root), fromRoot);
    // The walk never enters the excluded folder: its files are not counted.
    EXPECT_FALSE(Json::parse(root.out).contains("excluded"));
    EXPECT_EQ(Json::parse(root.out)["excludedFolders"], 1);

    // From a subfolder the budget file's paths are named from there; the kinds stay.
    const ProgramResult sub = RunFinding({"-f", "json"}, "assets/ui");
    ASSERT_EQ(sub.exitCode, 0) << sub.err;
    EXPECT_EQ(Kinds(sub), (std::map<std::string, std::string>{
                              {ReportPath("..", "ui/button.png"), "sprite"},
                              {ReportPath("..", "ui/icons/a.png"), "sprite"},
                              {ReportPath("..", "world/rock.png"), "texture"}}));

    // PATHs on the command line replace the budget file's paths; the rules still apply.
    const ProgramResult named = RunFinding({"-f", "json", "button.png", "icons"}, "assets/ui");
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(Kinds(named),
              (std::map<std::string, std::string>{{"button.png", "sprite"},
                                                  {ReportPath("icons", "a.png"), "sprite"}}));
}

TEST_F(ConfigFile, AnExcludedFolderIsNotEnteredAndItsPatternMatchedIt) {
    tree.Write("assets/locked/inner/x.png", "not an image");
    tree.Write("assets/world/locked.png", samples::Png(4, 4)); // a file: never a folder
    for (const std::string pattern :
         {"locked/", "assets/locked/", "**/locked/**", "assets/locked/**"}) {
        tree.Write("tolvane.toml",
                   "paths = [\"assets\"]\nexclude = [\"**/_source/**\", \"" + pattern + "\"]\n");
        const ProgramResult result = RunFinding({"-f", "json"});
        EXPECT_EQ(result.exitCode, 0) << pattern;
        EXPECT_EQ(result.err, "") << pattern;
        const Json report = Json::parse(result.out);
        EXPECT_FALSE(report.contains("excluded")) << pattern;
        EXPECT_EQ(report["excludedFolders"], 2) << pattern;
        EXPECT_EQ(report["files"].size(), 4u) << pattern;
    }
    // The table says how many folders were left unlisted.
    const ProgramResult table = RunFinding({});
    EXPECT_NE(table.out.find("  excluded: 0, and 2 folders not listed (by the budget file's "
                             "exclude patterns)\n"),
              std::string::npos)
        << table.out;
}

#ifndef _WIN32
TEST_F(ConfigFile, AnExcludedFolderThatCannotBeListedIsNoFault) {
    tree.Write("assets/locked/hidden.png", samples::Png(8, 8));
    tree.Write("tolvane.toml",
               "paths = [\"assets\"]\nexclude = [\"**/_source/**\", \"locked/\"]\n");
    std::filesystem::permissions(tree.PathOf("assets/locked"), std::filesystem::perms::none);
    if (DIR* probe = opendir(tree.PathOf("assets/locked").c_str())) {
        closedir(probe);
        GTEST_SKIP() << "this user reads every folder (root)";
    }
    const ProgramResult result = RunFinding({"-q"});
    std::filesystem::permissions(tree.PathOf("assets/locked"), std::filesystem::perms::owner_all);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}
#endif

TEST_F(ConfigFile, ExclusionsGiveTheSameReportOnAnyNumberOfThreads) {
    // Files are read while the walk goes on, and an excluded file leaves a gap among the
    // rows: many folders, so that threads read some of them before the walk is done.
    tree.Write("tolvane.toml", kBudgetFile);
    for (int folder = 0; folder < 24; ++folder) {
        for (int file = 0; file < 24; ++file) {
            tree.Write("assets/many/" + std::to_string(folder) + "/" + std::to_string(file) +
                           ".png",
                       samples::Png(static_cast<std::uint32_t>(folder + 1),
                                    static_cast<std::uint32_t>(file + 1)));
        }
        tree.Write("assets/many/" + std::to_string(folder) + "/_source/x.png", "not an image");
    }
    const ProgramResult one = RunFinding({"-f", "json", "-j", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(Json::parse(one.out)["excludedFolders"], 1 + 24);
    EXPECT_EQ(Json::parse(one.out)["files"].size(), 3u + 24 * 24);
    for (const char* jobs : {"2", "4"}) {
        const ProgramResult threaded = RunFinding({"-f", "json", "-j", jobs});
        EXPECT_EQ(threaded.out, one.out) << jobs << " threads";
        EXPECT_EQ(threaded.err, one.err) << jobs << " threads";
    }
}

TEST_F(ConfigFile, NearestWinsAndNoConfigOrConfigChooseAnother) {
    tree.Write("tolvane.toml", kBudgetFile);
    tree.Write("assets/tolvane.toml", "root = true\nkind = \"new-model\"\n");
    // The nearest file is the only one read: nothing of the outer one applies.
    const ProgramResult nearest = RunFinding({"-f", "json", "ui"}, "assets");
    ASSERT_EQ(nearest.exitCode, 0) << nearest.err;
    for (const auto& [path, kind] : Kinds(nearest))
        EXPECT_EQ(kind, "new-model") << path;

    const ProgramResult none = RunFinding({"-f", "json", "--no-config", "ui"}, "assets");
    for (const auto& [path, kind] : Kinds(none))
        EXPECT_EQ(kind, "texture") << path;

    const ProgramResult chosen =
        RunFinding({"-f", "json", "--config", ReportPath("..", "tolvane.toml"), "ui"}, "assets");
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    for (const auto& [path, kind] : Kinds(chosen))
        EXPECT_EQ(kind, "sprite") << path;

    // --kind overrides the file's kind; --rules come before its rules.
    tree.Write("assets/first.rules", "icons/ = old-model\n");
    const ProgramResult overridden = RunFinding(
        {"-f", "json", "--kind", "sprite", "--rules", "first.rules", "world", "ui"}, "assets");
    ASSERT_EQ(overridden.exitCode, 0) << overridden.err;
    EXPECT_EQ(Kinds(overridden),
              (std::map<std::string, std::string>{{ReportPath("world", "rock.png"), "sprite"},
                                                  {ReportPath("ui", "button.png"), "sprite"},
                                                  {ReportPath("ui", "icons/a.png"), "old-model"}}));
}

TEST_F(ConfigFile, ErrorsAreUsageErrorsNamingTheFileAsFoundAndTheLine) {
    tree.Write("tolvane.toml", "paths = [\"assets\"]\n\n[[budget]]\nname = \"UI\"\ntotl = 5\n");
    const ProgramResult root = RunFinding({});
    EXPECT_EQ(root.exitCode, 2);
    EXPECT_EQ(root.out, "");
    EXPECT_EQ(root.err, "tolvane-report: tolvane.toml:5: unknown key 'totl' in [[budget]]; the "
                        "keys are name, path, kind, total, max-side, growth, growth-percent, "
                        "severity, profile\n");
    const ProgramResult sub = RunFinding({}, "assets/ui");
    EXPECT_EQ(sub.exitCode, 2);
    EXPECT_EQ(
        sub.err.rfind("tolvane-report: " + ReportPath(ReportPath("..", ".."), "tolvane.toml") +
                          ":5: unknown key 'totl'",
                      0),
        0u)
        << sub.err;
    const ProgramResult missing = Run({"--config", "none.toml", "assets"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err,
              "tolvane-report: --config: cannot read none.toml: no such file or folder\n");
}

TEST_F(ConfigFile, BudgetsCountTheirFilesByPathAndKindWithTheirSeverity) {
    const double button = CoreKilobytes(256, 64, "sprite");
    const double icon = CoreKilobytes(64, 64, "sprite");
    const double rock = CoreKilobytes(512, 512, "texture");
    tree.Write("tolvane.toml", std::string(kBudgetFile) + R"(
[[budget]]
name = "UI"
path = "assets/ui/"
total = 39
max-side = 200

[[budget]]
name = "sprites"
kind = "sprite"
total = "40 KB"

[[budget]]
path = "world"
total = 700
severity = "warning"
)");
    const ProgramResult result = RunFinding({"-f", "json"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "tolvane-report: budget exceeded: UI (tolvane.toml:9): total " +
                  OneDecimal(button + icon) +
                  " KB > 39 KB\n"
                  "tolvane-report: budget exceeded: UI (tolvane.toml:9): max-side 256 px > "
                  "200 px (" +
                  ReportPath("assets", "ui/button.png") +
                  ")\n"
                  "tolvane-report: warning: budget exceeded: world (tolvane.toml:20): total " +
                  OneDecimal(rock) + " KB > 700 KB\n");
    const Json budgets = Json::parse(result.out)["budgets"];
    ASSERT_EQ(budgets.size(), 4u);
    EXPECT_EQ(budgets[2]["name"], "sprites");
    EXPECT_EQ(budgets[2]["value"], button + icon);
    EXPECT_EQ(budgets[2]["over"], false);
    // Warnings alone leave the exit status as it is.
    tree.Write("tolvane.toml",
               std::string(kBudgetFile) + "[[budget]]\ntotal = 1\nseverity = \"warning\"\n");
    const ProgramResult warned = RunFinding({"-q"});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_NE(
        warned.err.find("tolvane-report: warning: budget exceeded: ** (tolvane.toml:8): total"),
        std::string::npos)
        << warned.err;
    EXPECT_NE(warned.out.find("  warn  ** total"), std::string::npos) << warned.out;
}

TEST_F(ConfigFile, GrowthIsMeasuredPerBudgetFromTheBaseline) {
    const double button = CoreKilobytes(256, 64, "sprite");
    const double icon = CoreKilobytes(64, 64, "sprite");
    tree.Write("tolvane.toml", "baseline = \"budgets/base.json\"\n" + std::string(kBudgetFile) + R"(
[[budget]]
name = "UI"
path = "assets/ui/**"
growth = 7
growth-percent = 25
)");
    // No baseline yet: growth is not measured.
    const ProgramResult first = RunFinding({"-q", "-f", "json"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Json::parse(first.out)["budgets"].size(), 0u);
    // The baseline as a run on another system would store it.
    tree.Write("budgets/base.json",
               R"({"files": [{"path": "assets\\ui\\button.png", "kind": "sprite", "kilobytes": )" +
                   Shortest(button) + R"(}], "total": {"kilobytes": 1}})");
    // The icon was added: 8 KB more, over 7 KB, not over 25% of 32 KB.
    const ProgramResult grown = RunFinding({"-q", "-f", "json"});
    EXPECT_EQ(grown.exitCode, 1);
    EXPECT_EQ(grown.err, "tolvane-report: budget exceeded: UI (tolvane.toml:10): growth " +
                             OneDecimal(icon) + " KB > 7 KB\n");
    const Json budgets = Json::parse(grown.out)["budgets"];
    ASSERT_EQ(budgets.size(), 2u);
    EXPECT_EQ(budgets[1]["limit"], button / 4);
    EXPECT_EQ(budgets[1]["over"], false);
    // One budget's two growth limits are told apart by their measure.
    const Json statedAt = {{"from", "file"}, {"file", "tolvane.toml"}, {"line", 10}};
    for (const Json& budget : budgets) {
        EXPECT_EQ(budget["name"], "UI");
        EXPECT_EQ(budget["severity"], "error");
        EXPECT_EQ(budget["stated_at"], statedAt);
    }
    EXPECT_EQ(budgets[0]["measure"], "growth");
    EXPECT_EQ(budgets[1]["measure"], "growth-percent");
}

TEST_F(ConfigFile, PatternsThatMatchNoFileAreWarnedOfWhenTheRunCoversTheFile) {
    tree.Write("tolvane.toml", std::string(kBudgetFile) + R"(
[[rule]]
path = "assets/UI/icons/"
kind = "old-model"

[[budget]]
path = "assets/wrld/**"
total = 1000
)");
    // The budget file's own paths, or a PATH that holds its folder: all it covers is read.
    const std::string up = ReportPath("..", "tolvane.toml");
    const std::string twoUp = ReportPath("..", up);
    const struct {
        std::vector<std::string> arguments;
        std::string folder;
        std::string file; // as found from there
    } runs[] = {
        {{"-q"}, "", "tolvane.toml"},
        {{"-q"}, "assets/ui", twoUp},
        {{"-q", "."}, "", "tolvane.toml"},
        {{"-q", ".."}, "assets", up},
    };
    for (const auto& run : runs) {
        const ProgramResult result = RunFinding(run.arguments, run.folder);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "tolvane-report: warning: " + run.file +
                                  ":9: 'assets/UI/icons/' matches no file; with another letter "
                                  "case it would match assets/ui/icons/a.png\n"
                                  "tolvane-report: warning: " +
                                  run.file + ":13: 'assets/wrld/**' matches no file\n")
            << run.folder;
    }
    // A run over one subfolder says nothing of the patterns it cannot see.
    const ProgramResult sub = RunFinding({"-q", "assets/world"});
    EXPECT_EQ(sub.exitCode, 0);
    EXPECT_EQ(sub.err, "");
}

TEST_F(ConfigFile, ExplainNamesTheRuleTheBudgetsAndTheNearMisses) {
    tree.Write("tolvane.toml", std::string(kBudgetFile) + R"(
[[rule]]
path = "ui/icons/**"
kind = "old-model"

[[budget]]
name = "UI"
path = "assets/UI/**"
total = 1000

[[budget]]
name = "sprites"
kind = "sprite"
total = 100

[[budget]]
name = "models"
kind = "old-model"
max-side = 10
)");
    tree.Write("assets/first.rules", "world/ = texture\n");
    const std::string file = ReportPath("assets", "ui/icons/a.png");
    const ProgramResult result =
        RunFinding({"--explain", file, "--rules", ReportPath("assets", "first.rules"), "--budget",
                    "5MB", "--folder-budget", "assets/ui=1MB"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              file + "\n"
                     "  path from tolvane.toml: assets/ui/icons/a.png\n"
                     "  kind: sprite, by the rule at tolvane.toml:5 'assets/ui/**'\n"
                     "  not counted by models at tolvane.toml:23: it counts old-model files only\n"
                     "  counted by total (command line)\n"
                     "  counted by folder assets/ui (command line)\n"
                     "  counted by sprites at tolvane.toml:18\n"
                     "  just missed budget UI at tolvane.toml:13 'assets/UI/**': matches "
                     "'assets/ui/icons/a.png' with another letter case\n");
    // A rule written one folder too deep is named; so is the default kind's source.
    const ProgramResult world = RunFinding({"--explain", ReportPath("assets", "world/rock.png")});
    EXPECT_NE(world.out.find("  kind: texture, the default kind of tolvane.toml, as no rule "
                             "matches\n"),
              std::string::npos)
        << world.out;
    tree.Write("tolvane.toml", "[[rule]]\npath = \"ui/icons/**\"\nkind = \"sprite\"\n");
    const ProgramResult deep = RunFinding({"--explain", file});
    EXPECT_NE(deep.out.find("  just missed rule (sprite) at tolvane.toml:1 'ui/icons/**': "
                            "matches 'ui/icons/a.png', the path one folder down, not "
                            "'assets/ui/icons/a.png'\n"),
              std::string::npos)
        << deep.out;
}

TEST_F(ConfigFile, ExplainOfAnExcludedFileSaysOnlyTheExclusion) {
    // An excluded file is never opened: no kind, and no budget counts it.
    tree.Write("tolvane.toml", std::string(kBudgetFile) + "\n[[budget]]\ntotal = 1\n");
    const std::string file = ReportPath("assets", "_source/big.png");
    const ProgramResult result = RunFinding({"--explain", file, "--budget", "5MB"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, file + "\n"
                                 "  path from tolvane.toml: assets/_source/big.png\n"
                                 "  excluded by tolvane.toml:3 '**/_source/**': never opened, "
                                 "never counted\n");
}

} // namespace
