// The rules file from the command line: kinds by path below the PATH, first match wins,
// and malformed files refused before anything is read.

#include "report_fixture.h"
#include "sample_images.h"

#include <map>

namespace {

class RulesOption : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/a.png", samples::Png(64, 64));
        tree.Write("art/ui/b.png", samples::Png(32, 16));
        tree.Write("art/ui/deep/c.png", samples::Png(8, 8));
        tree.Write("art/models/d.png", samples::Png(128, 128));
        tree.Write("art/models/e.png", samples::Png(4, 2));
    }

    // path -> kind of a CSV run.
    std::map<std::string, std::string> Kinds(std::vector<std::string> arguments) const {
        std::map<std::string, std::string> kinds;
        for (const CsvRecord& row : RunCsv(std::move(arguments))) {
            kinds[row[Column("path")]] = row[Column("kind")];
            // Whatever the rule, the text is the calculator's for that kind.
            EXPECT_EQ(row[Column("shown")],
                      CoreShown(std::stoull(row[Column("width")]),
                                std::stoull(row[Column("height")]), row[Column("kind")]));
        }
        return kinds;
    }
};

TEST_F(RulesOption, FirstMatchingLineDecidesAndTheRestTakeTheDefaultKind) {
    tree.Write("kinds.rules", "# the game's art\n"
                              "\n"
                              "ui/*.png = sprite\n"
                              "ui/** = old-model\n"
                              "models/?.png = new-model\n"
                              "models/** = texture\n");
    const std::map<std::string, std::string> kinds =
        Kinds({"--rules", "kinds.rules", "--kind", "sprite", "art"});
    const std::map<std::string, std::string> expected = {
        {ReportPath("art", "a.png"), "sprite"},
        {ReportPath("art", "ui/b.png"), "sprite"},
        {ReportPath("art", "ui/deep/c.png"), "old-model"},
        {ReportPath("art", "models/d.png"), "new-model"},
        {ReportPath("art", "models/e.png"), "new-model"},
    };
    EXPECT_EQ(kinds, expected);
}

TEST_F(RulesOption, PatternsSeeThePathBelowThePathArgument) {
    tree.Write("kinds.rules", "*.png = sprite\n**/c.png = new-model\n");
    // Below "art/ui", b.png is at the top and matches *.png.
    const std::map<std::string, std::string> kinds = Kinds({"--rules", "kinds.rules", "art/ui/"});
    const std::map<std::string, std::string> expected = {
        {ReportPath("art/ui/", "b.png"), "sprite"},
        {ReportPath("art/ui/", "deep/c.png"), "new-model"},
    };
    EXPECT_EQ(kinds, expected);
}

TEST_F(RulesOption, FileNamedDirectlyIsMatchedAsTyped) {
    tree.Write("kinds.rules", "art/ui/*.png = sprite\nb.png = new-model\n");
    const std::vector<CsvRecord> rows = RunCsv({"--rules", "kinds.rules", "art/ui/b.png"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][Column("path")], "art/ui/b.png");
    EXPECT_EQ(rows[0][Column("kind")], "sprite");
}

TEST_F(RulesOption, MalformedFileIsAUsageErrorNamingFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"*.png = sprite\n# fine\nui/*.png sprite\n", "bad.rules:3: expected PATTERN = KIND"},
        {"*.png = sprites\n",
         "bad.rules:1: unknown kind 'sprites'; the kinds are texture, sprite, old-model or "
         "new-model"},
        {"\n = texture\n", "bad.rules:2: no pattern before '='"},
    };
    for (const auto& c : cases) {
        tree.Write("bad.rules", c.text);
        const ProgramResult result = Run({"--rules", "bad.rules", "art"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string("tolvane-report: ") + c.error + "\n");
    }
    const ProgramResult missing = Run({"--rules", "none.rules", "art"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err,
              "tolvane-report: --rules: cannot read none.rules: no such file or folder\n");
}

} // namespace
