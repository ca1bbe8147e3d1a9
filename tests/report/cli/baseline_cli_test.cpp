// Baselines a team keeps: written whole by --update-baseline with paths relative to the
// budget file's folder, compared however the run is typed, and unreadable files kept.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using Json = nlohmann::json;

// A fixture with a budget file that names both the folder to read and the baseline to keep. Tests
// use RunFinding where that file should be picked up, and Run where it should not.
class Baselines : public ReportTest {
protected:
    void SetUp() override {
        // A total of 1 KB is exceeded by these images on every ordinary run, so exit code 1 is
        // normal below and says nothing about the baseline.
        tree.Write("tolvane.toml", "paths = [\"art\"]\nbaseline = \"budgets/art.json\"\n\n"
                                   "[[budget]]\ntotal = 1\n");
        tree.Write("art/ui/a.png", samples::Png(64, 64));
        tree.Write("art/world/b.png", samples::Png(128, 128));
    }

    // Returns the paths as the file on disk has them, in its own order, so a comparison with a
    // list checks the order as well as the names.
    std::vector<std::string> BaselinePaths() const {
        const Json baseline = Json::parse(tree.Read("budgets/art.json"));
        std::vector<std::string> paths;
        for (const Json& file : baseline["files"])
            paths.push_back(file["path"].get<std::string>());
        return paths;
    }
};

TEST_F(Baselines, UpdateWritesRelativePathsInANewFolderWhateverTheBudgetsSay) {
    // Started two folders below the budget file, in art/world. That ui/a.png is still written
    // shows that the file's paths count from its own folder, not from where the program runs.
    const ProgramResult update = RunFinding({"-q", "--update-baseline"}, "art/world");
    EXPECT_EQ(update.exitCode, 0) << update.err; // the total is over its 1 KB all the same
    EXPECT_EQ(BaselinePaths(), (std::vector<std::string>{"art/ui/a.png", "art/world/b.png"}));
    // Nothing is left beside it.
    std::size_t entries = 0;
    // Counts whatever is in the new folder: a temporary file left over from writing the baseline
    // would make it two.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(tree.PathOf("budgets")))
        ++entries;
    EXPECT_EQ(entries, 1u);

    // However the next run is typed, and from wherever, nothing changed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{}, ""},
        {{ReportPath(".", "art")}, ""},
        {{ReportPath("art", "world"), "art"}, ""},
        {{ReportPath("..", "ui"), "."}, "art/world"},
    };
    // No paths means those of the budget file. The third run reads art/world alone, so ui/a.png
    // must not pass for removed; the fourth names both folders from inside one of them.
    for (const auto& [paths, folder] : runs) {
        std::vector<std::string> arguments = {"-f", "json"};
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        const ProgramResult result = RunFinding(arguments, folder);
        // The 1 is for the 1 KB total, which art/world alone exceeds too.
        EXPECT_EQ(result.exitCode, 1) << result.err;
        const Json baseline = Json::parse(result.out)["baseline"];
        EXPECT_EQ(baseline["change"], 0) << result.out;
        EXPECT_EQ(baseline["added"], Json::array()) << result.out;
        EXPECT_EQ(baseline["removed"], Json::array()) << result.out;
    }
}

TEST_F(Baselines, UnreadableFileIsListedAsSuchAndKeepsItsBaselineSize) {
    ASSERT_EQ(RunFinding({"-q", "--update-baseline"}).exitCode, 0);
    // The eight bytes of the PNG signature and nothing after them: the file is still known as a
    // PNG but has no dimensions to read.
    tree.Write("art/world/b.png", "\x89PNG\r\n\x1a\n"); // cut short
    tree.Write("art/ui/c.png", samples::Png(8, 8));
    const ProgramResult result = RunFinding({"-f", "json"});
    // The exceeded total decides the exit code here, although a file could not be read. The update
    // further down, which does not judge budgets, ends with 3 for the same file.
    EXPECT_EQ(result.exitCode, 1);
    const Json baseline = Json::parse(result.out)["baseline"];
    EXPECT_EQ(baseline["unreadable"], Json::array({ReportPath("art", "world/b.png")}));
    EXPECT_EQ(baseline["removed"], Json::array());
    const Json added = {
        {{"path", ReportPath("art", "ui/c.png")}, {"after", CoreKilobytes(8, 8, "texture")}}};
    EXPECT_EQ(baseline["added"], added);
    // Just the new 8x8 image. Had b.png counted as gone or as zero, the change would be negative
    // by about the size of a 128x128 image.
    EXPECT_EQ(baseline["change"], CoreKilobytes(8, 8, "texture"));

    // Updated again, the new baseline lists it as unreadable.
    EXPECT_EQ(RunFinding({"-q", "--update-baseline"}).exitCode, 3);
    // The baseline was written in spite of exit code 3. Its path starts at the budget file's
    // folder, with forward slashes on every platform, unlike the paths in a report.
    const Json updated = Json::parse(tree.Read("budgets/art.json"));
    EXPECT_EQ(updated["unreadable"][0]["path"], "art/world/b.png");
}

TEST_F(Baselines, UpdateNeedsABaselineFile) {
    // The tolvane.toml in the tree does name a baseline, but Run does not pick it up, so the
    // option is left without a file to write.
    const ProgramResult result = Run({"--update-baseline", "art"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tolvane-report: --update-baseline needs --baseline or a budget "
                          "file's baseline, the file it writes\n");
    // --baseline names it: relative to its own folder without a budget file.
    const ProgramResult named =
        Run({"-q", "--update-baseline", "--baseline", "keep/base.json", "art/ui"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    const Json written = Json::parse(tree.Read("keep/base.json"));
    // Counted from keep/, the folder of the baseline: one step up, then down into art/ui.
    EXPECT_EQ(written["files"][0]["path"], "../art/ui/a.png");
}

TEST_F(Baselines, GrowthLimitsAMissingBaselineLeavesUncheckedAreWarnedOf) {
    tree.Write("tolvane.toml", "paths = [\"art\"]\nbaseline = \"budgets/missing.json\"\n\n"
                               "[[budget]]\nname = \"Art\"\ngrowth = \"0 KB\"\n"
                               "growth-percent = 0\n");
    const ProgramResult result = RunFinding({"-q", "--max-growth", "0"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string missing = ReportPath("budgets", "missing.json");
    // One warning for each of the three limits, the command line's first and then the budget's
    // two. A missing baseline does not fail the run, so these lines are the sole sign that nothing
    // was checked.
    EXPECT_EQ(result.err,
              "tolvane-report: warning: baseline " + missing +
                  " does not exist: growth (command line) is not checked\n"
                  "tolvane-report: warning: baseline " +
                  missing +
                  " does not exist: Art growth (tolvane.toml:4) is not checked\n"
                  "tolvane-report: warning: baseline " +
                  missing +
                  " does not exist: Art growth-percent (tolvane.toml:4) is not checked\n");
    // Making it is its first run: nothing to warn of.
    const ProgramResult update = RunFinding({"-q", "--update-baseline", "--max-growth", "0"});
    EXPECT_EQ(update.exitCode, 0) << update.err;
    EXPECT_EQ(update.err, "");
    // Without any baseline, --max-growth could never be checked.
    const ProgramResult none = Run({"art", "--no-config", "--max-growth", "0"});
    // An error and not a warning: no baseline is named at all, whereas above one was named and
    // merely did not exist yet.
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err, "tolvane-report: --max-growth needs --baseline or --base, what it is "
                        "measured from\n");
}

} // namespace
