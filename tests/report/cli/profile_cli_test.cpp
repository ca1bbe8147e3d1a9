// --profile NAME and the budgets that name a [[profile]]: rows capped as the profile holds
// them in every output, budgets checked on their profile's figures whatever --profile says,
// and the names that are no profile's.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr const char* kBudgetFile = R"(paths = ["assets", "other"]

[[profile]]
name = "mobile"
max-side = 1024
path = "assets/**"

[[profile]]
name = "tablet"
max-side = 2048

[[budget]]
name = "mobile total"
profile = "mobile"
total = 30000

[[budget]]
name = "all"
total = 40000
)";

class Profiles : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("tolvane.toml", kBudgetFile);
        tree.Write("assets/big.png", samples::Png(4096, 2048));
        tree.Write("assets/wide.png", samples::Png(3000, 1000));
        tree.Write("other/big.png", samples::Png(4096, 2048)); // mobile's path leaves it be
    }

    static double Kb(std::uint64_t width, std::uint64_t height) {
        return CoreKilobytes(width, height, "texture");
    }

    // The value of each budget of a JSON report, by name.
    static std::map<std::string, double> Values(const Json& report) {
        std::map<std::string, double> values;
        for (const Json& check : report["budgets"])
            values[check["name"].get<std::string>()] = check["value"].get<double>();
        return values;
    }
};

TEST_F(Profiles, RowsAreCappedAsTheProfileHoldsThemInEveryOutput) {
    const ProgramResult json = RunFinding({"-q", "--profile", "mobile", "-f", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json report = Json::parse(json.out);
    EXPECT_EQ(report["profile"], "mobile");
    const Json& files = report["files"];
    ASSERT_EQ(files.size(), 3u);
    const struct {
        std::uint64_t width, height, fromWidth, fromHeight;
        std::string notes;
    } expected[] = {
        {1024, 512, 4096, 2048, R"(["capped from 4096x2048"])"},
        {750, 250, 3000, 1000, R"(["capped from 3000x1000","non-power-of-two"])"},
        {4096, 2048, 0, 0, "[]"},
    };
    double total = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& row = expected[i];
        const Json& file = files[i];
        EXPECT_EQ(file["width"], row.width) << file;
        EXPECT_EQ(file["height"], row.height) << file;
        EXPECT_EQ(file["kilobytes"].get<double>(), Kb(row.width, row.height)) << file;
        EXPECT_EQ(file["shown"], CoreShown(row.width, row.height, "texture")) << file;
        EXPECT_EQ(file["notes"].dump(), row.notes);
        if (row.fromWidth == 0)
            EXPECT_FALSE(file.contains("capped_from")) << file;
        else
            EXPECT_EQ(file["capped_from"],
                      (Json{{"width", row.fromWidth}, {"height", row.fromHeight}}));
        total += file["kilobytes"].get<double>();
    }
    EXPECT_EQ(report["total"]["kilobytes"].get<double>(), total);

    const ProgramResult table = RunFinding({"-q", "--profile", "mobile"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("1024     512  texture"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("  capped from 4096x2048\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\nTotals, as profile mobile holds the files:\n"), std::string::npos)
        << table.out;
    const std::vector<CsvRecord> csv = RunCsv({"--config", "tolvane.toml", "--profile", "mobile"});
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[1][Column("width")], "750");
    EXPECT_EQ(csv[1][Column("notes")], "capped from 3000x1000;non-power-of-two");

    const Json plain = Json::parse(RunFinding({"-q", "-f", "json"}).out);
    EXPECT_FALSE(plain.contains("profile"));
    EXPECT_EQ(plain["files"][0]["width"], 4096);
}

TEST_F(Profiles, ABudgetOfAProfileIsCheckedOnItsFiguresWhateverProfileIsShown) {
    const double asFiles = Kb(4096, 2048) + Kb(3000, 1000) + Kb(4096, 2048);
    const double mobile = Kb(1024, 512) + Kb(750, 250) + Kb(4096, 2048);
    const double tablet = Kb(2048, 1024) + Kb(1500, 500) + Kb(2048, 1024);
    const struct {
        std::vector<std::string> arguments;
        double all; // the budget of no profile: the figures shown
        int exitCode;
    } runs[] = {
        {{}, asFiles, 1},
        {{"--profile", "mobile"}, mobile, 0},
        {{"--profile", "tablet"}, tablet, 0},
    };
    for (const auto& run : runs) {
        std::vector<std::string> arguments = {"-q", "-f", "json"};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        const ProgramResult result = RunFinding(arguments);
        EXPECT_EQ(result.exitCode, run.exitCode) << result.err;
        const std::map<std::string, double> expected = {{"mobile total (profile mobile)", mobile},
                                                        {"all", run.all}};
        EXPECT_EQ(Values(Json::parse(result.out)), expected) << arguments.back();
    }
    const ProgramResult explained = RunFinding({"--explain", ReportPath("assets", "big.png")});
    EXPECT_NE(explained.out.find("\n  capped by profile mobile at tolvane.toml:3: halved until no "
                                 "side is longer than 1024 px\n"),
              std::string::npos)
        << explained.out;
}

TEST_F(Profiles, ABaselineFileIsComparedAsItStandsAndSaysSoWhenItsProfileDiffers) {
    const ProgramResult written =
        RunFinding({"-q", "--profile", "mobile", "--baseline", "mobile.json", "--update-baseline"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const ProgramResult same =
        RunFinding({"-q", "--profile", "mobile", "--baseline", "mobile.json", "-f", "json"});
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(Json::parse(same.out)["baseline"]["change"], 0);
    const ProgramResult other = RunFinding({"-q", "--baseline", "mobile.json", "-f", "json"});
    const std::string warning = "tolvane-report: warning: baseline mobile.json holds the files "
                                "as profile mobile holds them, this run as they are: compared "
                                "as they stand\n";
    EXPECT_EQ(other.err.substr(0, warning.size()), warning);
    EXPECT_EQ(Json::parse(other.out)["baseline"]["change"].get<double>(),
              Kb(4096, 2048) + Kb(3000, 1000) - Kb(1024, 512) - Kb(750, 250));
}

TEST_F(Profiles, ANameThatIsNoProfilesIsAUsageError) {
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } runs[] = {
        {{"--profile", "phone"}, "--profile: no [[profile]] named 'phone' in tolvane.toml"},
        {{"--no-config", "assets", "--profile", "mobile"},
         "--profile: no budget file is used, so no [[profile]] named 'mobile'"},
        {{"--profile", ""}, "--profile: no profile named"},
    };
    for (const auto& run : runs) {
        const ProgramResult result = RunFinding(run.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "tolvane-report: " + run.err + "\n");
        EXPECT_EQ(result.out, "");
    }
    // A profile's path is a pattern like the others: one that matches nothing is said.
    tree.Write("tolvane.toml",
               "[[profile]]\nname = \"mobile\"\nmax-side = 8\npath = \"asets/**\"\n");
    const ProgramResult unmatched = RunFinding({"-q"});
    EXPECT_EQ(unmatched.exitCode, 0);
    EXPECT_EQ(unmatched.err,
              "tolvane-report: warning: tolvane.toml:1: 'asets/**' matches no file\n");
}

} // namespace
