// --init: the budget file it writes makes the very next run pass, it never replaces or
// hides a budget file, and it stands alone on the command line.

#include "report_fixture.h"
#include "sample_images.h"

namespace {

class Init : public ReportTest {
protected:
    ProgramResult Init_(const std::vector<std::string>& arguments = {"--init"}) const {
        return RunFinding(arguments);
    }
};

TEST_F(Init, TheNextRunPassesAndReadsTheFoldersThatHoldImages) {
    tree.Write("art/ui/button.png", samples::Png(256, 64));
    tree.Write("art/rock.png", samples::Png(600, 300));
    tree.Write("my art/a.png", samples::Png(16, 16));
    tree.Write("docs/readme.txt", "no image here");
    const ProgramResult init = Init_();
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_EQ(init.out + init.err, ""); // quiet on success
    const std::string text = tree.Read("tolvane.toml");
    EXPECT_NE(text.find("paths = [\"art\", \"my art\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("max-side = 1024\n"), std::string::npos) << text;

    const std::vector<CsvRecord> rows = RunCsv({"--config", "tolvane.toml"});
    EXPECT_EQ(rows.size(), 3u);
    const ProgramResult next = RunFinding({"-q"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err, "");
    // The budgets are close enough to catch growth: an image four times the tree's size.
    tree.Write("art/big.png", samples::Png(2048, 2048));
    const ProgramResult grown = RunFinding({"-q"});
    EXPECT_EQ(grown.exitCode, 1) << grown.err;
    EXPECT_NE(grown.err.find("budget exceeded: all images (tolvane.toml:"), std::string::npos)
        << grown.err;
}

TEST_F(Init, AnImageAtTheTopMakesTheWholeTreeThePath) {
    tree.Write("logo.png", samples::Png(32, 32));
    tree.Write("art/rock.png", samples::Png(64, 64));
    ASSERT_EQ(Init_().exitCode, 0);
    EXPECT_NE(tree.Read("tolvane.toml").find("paths = [\".\"]\n"), std::string::npos);
    const ProgramResult next = RunFinding({"-f", "csv"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err, "");
}

#ifndef _WIN32
TEST_F(Init, FolderNamesWithControlCharactersAndOtherBytesRoundTrip) {
    tree.Write("two\nlines/a.png", samples::Png(16, 16));
    tree.Write("esc\x1B[31m/b.png", samples::Png(16, 16));
    tree.Write("say \"hi\" \\x41/c.png", samples::Png(16, 16));
    ASSERT_EQ(Init_().exitCode, 0);
    const std::string text = tree.Read("tolvane.toml");
    EXPECT_NE(text.find("paths = [\"esc\\u001B[31m\", \"say \\\"hi\\\" \\\\x41\", "
                        "\"two\\nlines\"]\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(RunCsv({"--config", "tolvane.toml"}).size(), 3u);

    // A name TOML cannot hold is read through the whole tree, never written.
    tree.Remove("tolvane.toml");
    tree.Write("caf\xE9/c.png", samples::Png(16, 16));
    const ProgramResult init = Init_();
    ASSERT_EQ(init.exitCode, 0);
    EXPECT_EQ(init.err, "tolvane-report: --init: warning: the folder caf\\xE9 has a name that is "
                        "not UTF-8, which TOML cannot hold: paths is \".\"\n");
    EXPECT_NE(tree.Read("tolvane.toml").find("paths = [\".\"]\n"), std::string::npos);
    EXPECT_EQ(RunCsv({"--config", "tolvane.toml"}).size(), 4u);
}
#endif

TEST_F(Init, NeverReplacesNorHidesABudgetFile) {
    tree.Write("game/art/a.png", samples::Png(16, 16));
    tree.Write("game/tolvane.toml", "paths = [\"art\"]\n");
    const ProgramResult here = RunFinding({"--init"}, "game");
    EXPECT_EQ(here.exitCode, 2);
    EXPECT_EQ(here.err, "tolvane-report: --init: tolvane.toml is already the budget file here; "
                        "nothing written\n");
    EXPECT_EQ(tree.Read("game/tolvane.toml"), "paths = [\"art\"]\n");

    const ProgramResult below = RunFinding({"--init"}, "game/art");
    EXPECT_EQ(below.exitCode, 2);
    EXPECT_NE(below.err.find(ReportPath("..", "tolvane.toml") + " is already the budget file"),
              std::string::npos)
        << below.err;
    EXPECT_FALSE(std::filesystem::exists(tree.PathOf("game/art/tolvane.toml")));
}

TEST_F(Init, RefusesATreeWithoutImagesAndAnyOtherArgument) {
    tree.Write("notes.txt", "no image");
    const ProgramResult empty = Init_();
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.err, "tolvane-report: --init: no image in this folder or below to set "
                         "budgets by; nothing written\n");
    tree.Write("art/a.png", samples::Png(16, 16));
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--init", "art"},
                                               {"--init", "-f", "json"},
                                               {"--init", "--no-config"},
                                               {"--base", "main", "--init"},
                                               {"--init", "--init"}}) {
        const ProgramResult run = Init_(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[1];
        EXPECT_NE(run.err.find("--init takes no other option and no PATH"), std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(tree.PathOf("tolvane.toml")));
}

} // namespace
