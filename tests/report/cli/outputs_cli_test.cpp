// Writing the report to files beside standard output, and the formats reviewers' tools
// read, checked by those tools.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using Json = nlohmann::json;

class Outputs : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/ui/a.png", samples::Png(512, 512));
        tree.Write("art/big.png", samples::Png(4096, 64));
        tree.Write("art/my art/b&c%.png", samples::Png(64, 64));
    }

    ProgramResult RunWith(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"art", "-q", "--budget", "100", "--max-side", "2048"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Run(arguments);
    }

    // The names in the tree's top folder.
    std::vector<std::string> TopNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tree.PathOf("")))
            names.push_back(entry.path().filename().u8string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Outputs, EachFileHoldsWhatItsFormatWritesToStandardOutput) {
    tree.Write("old.csv", "an earlier report, longer than this run's will be\n");
    const struct {
        const char* file;
        const char* format;
    } outputs[] = {
        {"r.json", "json"}, {"old.csv", "csv"},   {"r.txt", "table"},  {"r.md", "markdown"},
        {"r.xml", "junit"}, {"r.sarif", "sarif"}, {"R2.JSON", "json"},
    };
    std::vector<std::string> more = {"-f", "github"};
    for (const auto& output : outputs)
        more.insert(more.end(), {"-o", output.file});
    const ProgramResult all = RunWith(more);
    EXPECT_EQ(all.exitCode, 1) << all.err;
    EXPECT_EQ(all.out, RunWith({"-f", "github"}).out) << "standard output keeps -f's format";
    EXPECT_NE(all.out, "");
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.file);
        const ProgramResult alone = RunWith({"-f", output.format});
        EXPECT_EQ(alone.exitCode, 1);
        EXPECT_EQ(tree.Read(output.file), alone.out);
    }
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"R2.JSON", "art", "old.csv", "r.json", "r.md",
                                                    "r.sarif", "r.txt", "r.xml"}))
        << "no temporary file is left";
}

TEST_F(Outputs, AFormatBeforeTheFileNamesItsFormatWhateverItsExtension) {
    const struct {
        const char* output;
        const char* file;
        const char* format;
    } outputs[] = {
        {"gitlab:gl-code-quality-report.json", "gl-code-quality-report.json", "gitlab"},
        {"rdjson:review.json", "review.json", "rdjson"},
        {"azure:logs/x.log", "logs/x.log", "azure"},
        {"json:out.txt", "out.txt", "json"},
        {"github:gh.txt", "gh.txt", "github"},
        {"sarif:r.json", "r.json", "sarif"},
    };
    std::vector<std::string> more;
    for (const auto& output : outputs)
        more.insert(more.end(), {"-o", output.output});
    const ProgramResult all = RunWith(more);
    EXPECT_EQ(all.exitCode, 1) << all.err;
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.output);
        const ProgramResult alone = RunWith({"-f", output.format});
        EXPECT_NE(alone.out, "");
        EXPECT_EQ(tree.Read(output.file), alone.out);
    }
}

TEST_F(Outputs, AFileIsWrittenInAFolderThatIsMadeForIt) {
    const ProgramResult run = RunWith({"-o", "reports/new/r.html", "-o", "reports/r.json"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(tree.Read("reports/r.json"), RunWith({"-f", "json"}).out);
    EXPECT_NE(tree.Read("reports/new/r.html"), "");
}

// The schemas' checks, by xmllint and python3-jsonschema, are in tests/report/consumers.
TEST_F(Outputs, JsonAndSarifReadBack) {
    tree.Write("art/bad.png", "\x89PNG");
    const ProgramResult result =
        RunWith({"--folder-budget", "art/ui=1", "-o", "r.xml", "-o", "r.sarif", "-o", "r.json"});
    EXPECT_EQ(result.exitCode, 1) << result.err;

    // The JSON reads back with what the run found.
    const Json report = Json::parse(tree.Read("r.json"));
    EXPECT_EQ(report["files"].size(), 3u);
    EXPECT_EQ(report["unreadable"][0]["path"], ReportPath("art", "bad.png"));
    EXPECT_EQ(report["budgets"].size(), 3u);

    // The SARIF points at the files with URIs relative to where the run was made.
    const Json sarif = Json::parse(tree.Read("r.sarif"));
    std::vector<std::string> uris;
    for (const Json& found : sarif["runs"][0]["results"])
        uris.push_back(found["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]);
    EXPECT_EQ(uris, (std::vector<std::string>{"art/big.png", "art/ui/a.png", "art/big.png",
                                              "art/bad.png"}));
}

TEST_F(Outputs, AnOutputNamingNoFormatIsAUsageError) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"-o", "r.htm"},
         "tolvane-report: --output: 'r.htm' names no format by its extension; the extensions "
         "are .txt, .csv, .json, .md, .xml, .sarif or .html, or name one as FORMAT:FILE\n"},
        {{"-o", "r.json", "-o", "report"},
         "tolvane-report: --output: 'report' names no format by its extension; the extensions "
         "are .txt, .csv, .json, .md, .xml, .sarif or .html, or name one as FORMAT:FILE\n"},
        {{"-o", "gitlab:"}, "tolvane-report: --output: 'gitlab:' names no file\n"},
        {{"-o", "jsn:r.json"},
         "tolvane-report: --output: 'jsn:r.json': no format is named 'jsn'; the formats are "
         "table, csv, json, github, gitlab, azure, markdown, junit, sarif, rdjson or html "
         "(./jsn:r.json is a file of that name)\n"},
        {{"-f", "xml"},
         "tolvane-report: --format: unknown format 'xml'; the formats are table, csv, json, "
         "github, gitlab, azure, markdown, junit, sarif, rdjson or html\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramResult result = RunWith(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(TopNames(), std::vector<std::string>{"art"});
}

TEST_F(Outputs, AFileThatCannotBeWrittenFailsTheRunAndLeavesNothingHalfWritten) {
    tree.MakeFolder("taken.json");
    tree.Write("file", "");
    const ProgramResult result =
        Run({"art", "-q", "-o", "file/r.json", "-o", "taken.json", "-o", "r.md"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(
        result.err.rfind("tolvane-report: cannot write file/r.json: cannot make its folder: ", 0),
        0u)
        << result.err;
    EXPECT_NE(result.err.find("\ntolvane-report: cannot write taken.json: "), std::string::npos);
    EXPECT_EQ(result.out, Run({"art", "-q"}).out);
    EXPECT_EQ(tree.Read("r.md"), Run({"art", "-f", "markdown"}).out) << "the others are written";
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"art", "file", "r.md", "taken.json"}));
    EXPECT_TRUE(std::filesystem::is_empty(tree.PathOf("taken.json")));
}

TEST_F(Outputs, GithubAddsTheMarkdownSummaryToTheStepSummary) {
    struct ClearedAfter {
        ~ClearedAfter() { SetEnvironment("GITHUB_STEP_SUMMARY", nullptr); }
    } cleared;
    const std::string markdown = RunWith({"-f", "markdown"}).out;
    tree.Write("summary.md", "# An earlier step\n");
    SetEnvironment("GITHUB_STEP_SUMMARY", tree.PathOf("summary.md").u8string().c_str());

    const ProgramResult github = RunWith({"-f", "github"});
    EXPECT_EQ(github.exitCode, 1);
    EXPECT_EQ(github.out, "::error title=Image memory budget exceeded%3A total::total: " +
                              OneDecimal(CoreKilobytes(512, 512, "texture") +
                                         CoreKilobytes(4096, 64, "texture") +
                                         CoreKilobytes(64, 64, "texture")) +
                              " KB > 100 KB, 1.4 MiB over\n"
                              "::error file=art/big.png,title=Image over max-side::"
                              "art/big.png: 4096 px > 2048 px (max-side)\n")
        << "paths from the repository's top, with '/' on every system";
    // The summary is never a comment a workflow looks for: it goes without the marker line.
    const std::string summary = markdown.substr(markdown.find('\n') + 1);
    EXPECT_EQ(markdown.substr(0, markdown.find('\n')), "<!-- tolvane-report -->");
    EXPECT_EQ(tree.Read("summary.md"), "# An earlier step\n" + summary);

    // Only the github format adds to it; a summary that cannot be written fails the run.
    EXPECT_EQ(RunWith({"-f", "json"}).exitCode, 1);
    EXPECT_EQ(tree.Read("summary.md"), "# An earlier step\n" + summary);
    SetEnvironment("GITHUB_STEP_SUMMARY", tree.PathOf("no/summary.md").u8string().c_str());
    const ProgramResult unwritable = Run({"art", "-q", "-f", "github"});
    EXPECT_EQ(unwritable.exitCode, 3);
    EXPECT_NE(unwritable.err.find("cannot add the summary to "), std::string::npos)
        << unwritable.err;
}

} // namespace

TEST_F(Outputs, MarkdownCommentKeepsItsMarkerAndLeavesOutSmallChanges) {
    tree.Write("before.json", RunWith({"-f", "json"}).out);
    tree.Write("art/ui/a.png", samples::Png(512, 520));
    tree.Write("art/big.png", samples::Png(4096, 128));
    const double small = CoreKilobytes(512, 520, "texture") - CoreKilobytes(512, 512, "texture");
    const double large = CoreKilobytes(4096, 128, "texture") - CoreKilobytes(4096, 64, "texture");
    ASSERT_LT(small, large);
    const std::string least = Shortest((small + large) / 2);

    const ProgramResult all = RunWith({"-f", "markdown", "--baseline", "before.json",
                                       "--comment-key", "ui_v2.1", "-o", "comment.md"});
    EXPECT_EQ(all.out.rfind("<!-- tolvane-report:ui_v2.1 -->\n## Image memory: ", 0), 0u)
        << all.out;
    EXPECT_EQ(tree.Read("comment.md"), all.out);
    const std::size_t big = all.out.find("| art/big.png |");
    const std::size_t ui = all.out.find("| art/ui/a.png |");
    EXPECT_LT(big, ui) << "the largest change first\n" << all.out;
    EXPECT_NE(ui, std::string::npos) << all.out;

    const std::string some =
        RunWith({"-f", "markdown", "--baseline", "before.json", "--min-change", least}).out;
    EXPECT_EQ(some.rfind("<!-- tolvane-report -->\n", 0), 0u) << some;
    const std::size_t changes = some.find("\n### Changed files\n");
    const std::string changed = some.substr(changes, some.find("\n###", changes + 1) - changes);
    EXPECT_NE(changed.find("| art/big.png |"), std::string::npos) << some;
    EXPECT_EQ(changed.find("art/ui/a.png"), std::string::npos) << some;
    EXPECT_NE(some.find("\n1 change smaller than " + least + " KB is not listed.\n"),
              std::string::npos)
        << some;
}
