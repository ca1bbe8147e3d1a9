// [[allow]] of the budget file: the findings a team accepts are shown with their reason,
// never fail a run, and still count in every total.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

class Allows : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/loading/splash.png", samples::Png(64, 64)); // over the max-side
        tree.Write("art/small.png", samples::Png(16, 16));
    }

    // A max-side budget of 32 px (line 2) and a total of 1 KB (line 5), then the entries.
    void WriteConfig(const std::string& allows) const {
        tree.Write("tolvane.toml", "paths = [\"art\"]\n[[budget]]\nname = \"art\"\nmax-side = "
                                   "32\n[[budget]]\nname = \"all\"\ntotal = 1000\n" +
                                       allows);
    }
};

constexpr const char* kAllowLoading = "[[allow]]\n"
                                      "path = \"art/loading/**\"\n"
                                      "finding = \"max-side\"\n"
                                      "reason = \"full-screen art, streamed\"\n";

TEST_F(Allows, AnAllowedFileOverTheSidePassesWithItsReasonAndStillCounts) {
    WriteConfig(kAllowLoading);
    const ProgramResult table = RunFinding({});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.err, "");
    const std::string splash = "art/loading/splash.png"; // findings name files as CI tools do
    EXPECT_NE(table.out.find("  allow  art max-side"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Allowed:\n  max-side  " + splash + ": 64 px > 32 px (art max-side)" +
                             "  full-screen art, streamed (tolvane.toml:8)\n"),
              std::string::npos)
        << table.out;
    const ProgramResult markdown = RunFinding({"-f", "markdown"});
    EXPECT_NE(markdown.out.find("## Image memory: every budget met\n"), std::string::npos)
        << markdown.out;
    EXPECT_NE(markdown.out.find("| full-screen art, streamed | tolvane.toml\\:8 |"),
              std::string::npos)
        << markdown.out;

    // Totals count the allowed file.
    const Json json = Json::parse(RunFinding({"-f", "json"}).out);
    EXPECT_EQ(json["total"]["files"], 2);
    EXPECT_EQ(json["total"]["kilobytes"],
              CoreKilobytes(64, 64, "texture") + CoreKilobytes(16, 16, "texture"));

    // The annotating formats leave it out; SARIF keeps it, suppressed with the reason.
    for (const char* format : {"github", "azure"})
        EXPECT_EQ(RunFinding({"-f", format}).out, "") << format;
    for (const char* format : {"gitlab", "rdjson"}) {
        const Json out = Json::parse(RunFinding({"-f", format}).out);
        EXPECT_TRUE(out.is_array() ? out.empty() : out["diagnostics"].empty()) << format;
    }
    EXPECT_EQ(RunFinding({"-f", "junit"}).out.find("<failure"), std::string::npos);
    const Json sarif = Json::parse(RunFinding({"-f", "sarif"}).out)["runs"][0]["results"];
    ASSERT_EQ(sarif.size(), 1u);
    EXPECT_EQ(sarif[0]["ruleId"], "max-side");
    EXPECT_EQ(
        sarif[0]["suppressions"],
        Json::parse(R"([{"kind": "external", "justification": "full-screen art, streamed"}])"));
}

TEST_F(Allows, WhatIsNotAllowedStillFails) {
    tree.Write("art/big.png", samples::Png(128, 16));
    WriteConfig(kAllowLoading);
    const ProgramResult run = RunFinding({"-f", "github"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("::error file=art/big.png,"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("splash"), std::string::npos) << run.out;
}

TEST_F(Allows, ABudgetsNameWithoutAPathAllowsItsTotal) {
    tree.Write("art/huge.png", samples::Png(2048, 2048)); // over the total of 1000 KB
    WriteConfig("[[allow]]\nfinding = \"all\"\nreason = \"a new level, cut next sprint\"\n" +
                std::string(kAllowLoading));
    const ProgramResult run = RunFinding({"-f", "markdown"});
    EXPECT_EQ(run.exitCode, 1) << run.err; // huge.png is over the side, which is not allowed
    EXPECT_NE(run.out.find("| allowed | all total |"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("| a new level, cut next sprint | tolvane.toml\\:8 |"),
              std::string::npos)
        << run.out;
}

// A budget on a profile's figures is shown with its profile, but named as its file names it.
TEST_F(Allows, ABudgetOnAProfilesFiguresIsAllowedByItsOwnName) {
    tree.Write("art/huge.png", samples::Png(2048, 2048));
    tree.Write("tolvane.toml", "paths = [\"art\"]\n[[profile]]\nname = \"mobile\"\n"
                               "max-side = 1024\n[[budget]]\nname = \"phone\"\n"
                               "profile = \"mobile\"\ntotal = 1000\n[[allow]]\n"
                               "finding = \"phone\"\nreason = \"cut next sprint\"\n");
    const ProgramResult run = RunFinding({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("  allow  phone (profile mobile) total"), std::string::npos) << run.out;
}

TEST_F(Allows, AnAllowedUnreadableFileKeepsTheExitStatus) {
    tree.Write("art/loading/broken.png", "\x89PNG");
    WriteConfig(std::string(kAllowLoading) +
                "[[allow]]\npath = \"art/loading/*.png\"\nfinding = \"unreadable\"\n"
                "reason = \"made by the build\"\n");
    const ProgramResult run = RunFinding({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("made by the build (tolvane.toml:12)"), std::string::npos) << run.out;
}

TEST_F(Allows, AnAllowThatAllowsNothingWarnsAtItsLine) {
    WriteConfig(std::string(kAllowLoading) +
                "\n[[allow]]\npath = \"art/Loading/**\"\nfinding = \"check/npot\"\nreason = "
                "\"r\"\n");
    const ProgramResult run = RunFinding({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "tolvane-report: warning: tolvane.toml:13: [[allow]] allows no finding\n");
}

TEST_F(Allows, AFindingThatIsNeitherARuleNorABudgetIsAUsageError) {
    WriteConfig("[[allow]]\nfinding = \"max_side\"\nreason = \"r\"\n");
    const ProgramResult run = RunFinding({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tolvane-report: tolvane.toml:8: finding: unknown finding 'max_side'; a "
                       "finding is budget/total, budget/growth, max-side, unreadable, check/npot, "
                       "check/duplicate or a budget's name\n");
}

} // namespace
