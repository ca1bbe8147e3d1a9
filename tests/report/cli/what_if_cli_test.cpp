// --what-if max-side=N: each folder's memory now and with every side capped, largest saving
// first, in JSON and in the formats people read; a bad value is a usage error.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

class WhatIfRun : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/ui/a.png", samples::Png(512, 512));        // capped 256x256
        tree.Write("art/ui/b.png", samples::Png(100, 30));         // within
        tree.Write("art/world/big.png", samples::Png(1024, 1024)); // capped 256x256
        tree.Write("art/world/d.png", samples::Png(2000, 100));    // capped 250x12
        tree.Write("top.png", samples::Png(300, 300));             // capped 150x150, folder "."
    }

    static double Kb(std::uint64_t width, std::uint64_t height) {
        return CoreKilobytes(width, height, "texture");
    }

    static void ExpectFigures(const Json& figures, double now, double capped) {
        EXPECT_EQ(figures["kilobytes"].get<double>(), now);
        EXPECT_EQ(figures["capped_kilobytes"].get<double>(), capped);
        EXPECT_EQ(figures["saving"].get<double>(), now - capped);
    }
};

TEST_F(WhatIfRun, JsonGivesEachFolderLargestSavingFirstAndTheWhole) {
    const ProgramResult run = Run({"art", "top.png", "--what-if", "max-side=256", "-f", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json whatIf = Json::parse(run.out)["what_if"];
    EXPECT_EQ(whatIf["max_side"], 256);
    const Json& folders = whatIf["folders"];
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0]["path"], "art/world");
    ExpectFigures(folders[0], Kb(1024, 1024) + Kb(2000, 100), Kb(256, 256) + Kb(250, 12));
    EXPECT_EQ(folders[1]["path"], "art/ui");
    ExpectFigures(folders[1], Kb(512, 512) + Kb(100, 30), Kb(256, 256) + Kb(100, 30));
    EXPECT_EQ(folders[2]["path"], ".");
    ExpectFigures(folders[2], Kb(300, 300), Kb(150, 150));
    // Added in path order, as the totals are.
    ExpectFigures(whatIf["total"],
                  Kb(512, 512) + Kb(100, 30) + Kb(1024, 1024) + Kb(2000, 100) + Kb(300, 300),
                  Kb(256, 256) + Kb(100, 30) + Kb(256, 256) + Kb(250, 12) + Kb(150, 150));

    const Json without = Json::parse(Run({"art", "-f", "json"}).out);
    EXPECT_FALSE(without.contains("what_if")) << "only when asked for";
}

TEST_F(WhatIfRun, TableAndMarkdownListTheFoldersInTheSameOrder) {
    const auto expectOrder = [](const std::string& text, const std::string& head) {
        const std::size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t world = text.find("art/world", at);
        const std::size_t ui = text.find("art/ui", at);
        ASSERT_NE(world, std::string::npos) << text;
        EXPECT_LT(world, ui) << text;
    };
    const ProgramResult table = Run({"art", "--what-if", "max-side=256"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    expectOrder(table.out, "\nWhat if no side were longer than 256 px:\n  FOLDER ");
    const ProgramResult markdown = Run({"art", "--what-if", "max-side=256", "-f", "markdown"});
    ASSERT_EQ(markdown.exitCode, 0) << markdown.err;
    expectOrder(markdown.out, "\n### What if no side were longer than 256 px\n");
}

TEST_F(WhatIfRun, AnythingButMaxSideOfAPositiveWholeNumberIsAUsageError) {
    for (const std::string value :
         {"max-side=0", "max-side=-4", "max-side=1.5", "max-side=", "max-side=abc"}) {
        const ProgramResult run = Run({"art", "--what-if", value});
        EXPECT_EQ(run.exitCode, 2) << value;
        EXPECT_EQ(run.err,
                  "tolvane-report: --what-if: " + value + " is not a positive whole number\n");
    }
    for (const std::string value : {"foo=3", "max-side", "max-sides=3"}) {
        const ProgramResult run = Run({"art", "--what-if", value});
        EXPECT_EQ(run.exitCode, 2) << value;
        EXPECT_NE(run.err.find("'" + value + "'"), std::string::npos) << run.err;
    }
}

} // namespace
