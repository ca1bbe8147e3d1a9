// Exit statuses and what goes to standard error: usage errors in one line, files and
// folders that cannot be read listed and never passed over.

#include "report_fixture.h"
#include "sample_images.h"

#include "tolvane_commit.h"
#include "tolvane_version.h"
#include "imagesize/image_formats.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace {

using Json = nlohmann::json;

class Errors : public ReportTest {
protected:
    void SetUp() override { tree.Write("art/a.png", samples::Png(64, 64)); }
};

TEST_F(Errors, UsageErrorsSayWhatIsWrongInOneLine) {
    tree.Write("before.json", "{\"files\": [], \"total\": {\"kilobytes\": 0}}");
    const struct {
        std::vector<std::string> arguments;
        const char* error; // the start of the line after "tolvane-report: "
    } cases[] = {
        {{}, "PATH is required"},
        {{"-q"}, "PATH is required"},
        {{"art", "missing"}, "no such file or folder: missing"},
        {{"art", "--kind", "model"}, "--kind: unknown kind 'model'"},
        {{"art", "-k", "Texture"}, "--kind: unknown kind 'Texture'"},
        {{"art", "--format", "xml"}, "--format: unknown format 'xml'"},
        {{"art", "--sort", "name"}, "--sort: unknown order 'name'"},
        {{"art", "--budget", "1.5  MB"}, "--budget: '1.5  MB' is not a size"},
        {{"art", "--budget", "1e3"}, "--budget: '1e3' is not a size"},
        {{"art", "--budget", "-1"}, "--budget: '-1' is not a size"},
        {{"art", "--budget", ".5"}, "--budget: '.5' is not a size"},
        {{"art", "--budget", "12TB"}, "--budget: '12TB' is not a size"},
        {{"art", "--folder-budget", "art"}, "--folder-budget: 'art' is not FOLDER=SIZE"},
        {{"art", "--folder-budget", "=1"}, "--folder-budget: '=1' names no folder"},
        {{"art", "--folder-budget", "art=big"}, "--folder-budget: 'big' is not a size"},
        {{"art", "--folder-budget", "./other=1"},
         "--folder-budget: ./other neither is a PATH nor lies in one or holds one"},
        {{"art", "--folder-budget", "art/none=1"}, "--folder-budget: no such folder: art/none"},
        {{"art", "--rules", ""}, "--rules: no file named"},
        {{"art", "--baseline", ""}, "--baseline: no file named"},
        {{"art", "--max-side", "2k"}, "--max-side: '2k' is not a number of pixels"},
        {{"art", "-j", "0"}, "--jobs: '0' is not a number of threads"},
        {{"art", "--jobs", "many"}, "--jobs: 'many' is not a number of threads"},
        {{"art", "--max-growth", "1"}, "--max-growth needs --baseline"},
        {{"art", "-f", "markdown", "--min-change", "1 KiB"}, "--min-change needs --baseline"},
        {{"art", "--baseline", "before.json", "--max-growth", "x"},
         "--max-growth: 'x' is not a size"},
        {{"art", "--comment-key", "ui v2"}, "--comment-key: 'ui v2' is not a key"},
        {{"art", "--comment-key", "x-->"}, "--comment-key: 'x-->' is not a key"},
        {{"art", "--comment-key", "a\nb"}, "--comment-key: 'a b' is not a key"},
        {{"art", "--comment-key", "\xC3\xA4"}, "--comment-key: '\xC3\xA4' is not a key"},
        {{"art", "--comment-key", std::string(101, 'k')}, "--comment-key: 'kkk"},
        {{"art", "--comment-key", ""}, "--comment-key: no key named"},
        {{"art", "--min-change", "1 byte"}, "--min-change: '1 byte' is not a size"},
        {{"art", "--colour"}, "The following argument was not expected: --colour"},
        {{"art", "--kind"}, "--kind"},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const std::string& argument : c.arguments)
            command += " " + argument;
        SCOPED_TRACE(command);
        const ProgramResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        const std::string start = std::string("tolvane-report: ") + c.error;
        EXPECT_EQ(result.err.substr(0, start.size()), start) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
}

TEST_F(Errors, MissingPathIsAUsageErrorBeforeAnythingIsRead) {
    // The first PATH is fine and the last does not exist: nothing is reported at all.
    const ProgramResult result = Run({"-f", "csv", "art", "art/a.png", "nowhere/x.png"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tolvane-report: no such file or folder: nowhere/x.png\n");
}

TEST_F(Errors, UnreadableFilesAreListedAndExitThree) {
    tree.Write("art/cut.png", samples::Png(64, 64).substr(0, 20));
    tree.Write("art/empty.png", "");
    tree.Write("art/text.png", "this is no image at all");
    const std::vector<CsvRecord> rows = RunCsv({"art"}, 3);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> bad = {ReportPath("art", "cut.png"),
                                          ReportPath("art", "empty.png"),
                                          ReportPath("art", "text.png")};
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][Column("path")], bad[i - 1]);
        for (const char* column :
             {"format", "width", "height", "kind", "kilobytes", "shown", "file_bytes", "notes"})
            EXPECT_EQ(rows[i][Column(column)], "") << column;
        EXPECT_NE(rows[i][Column("error")], "");
    }
    const ProgramResult json = Run({"art", "-f", "json"});
    EXPECT_EQ(json.exitCode, 3);
    const Json report = Json::parse(json.out);
    ASSERT_EQ(report["unreadable"].size(), 3u);
    EXPECT_EQ(report["unreadable"][0]["path"], bad[0]);
    EXPECT_EQ(report["unreadable"][0]["error"], rows[1][Column("error")]);
    EXPECT_EQ(report["total"]["files"], 1);
    // Each one is named on standard error too.
    EXPECT_NE(json.err.find("tolvane-report: " + bad[1] + ": " + rows[2][Column("error")] + "\n"),
              std::string::npos)
        << json.err;

    // A budget exceeded comes first.
    EXPECT_EQ(Run({"art", "--budget", "1"}).exitCode, 1);
}

TEST_F(Errors, TiffWhosePagesLoopIsReadWithANote) {
    // A classic little-endian TIFF: its one directory at 8, of 3 entries, links back to itself.
    std::string tiff = samples::Tiff(8, 4);
    tiff[8 + 2 + 3 * 12] = 8;
    tree.Write("scans/loop.tif", tiff);
    const std::vector<CsvRecord> rows = RunCsv({"scans"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][Column("width")], "8");
    EXPECT_EQ(rows[0][Column("height")], "4");
    EXPECT_EQ(rows[0][Column("notes")], "page-chain-broken-after=1");
    EXPECT_EQ(rows[0][Column("error")], "");
}

#ifndef _WIN32
TEST_F(Errors, FolderThatCannotBeListedIsReportedNotSkipped) {
    tree.Write("art/locked/hidden.png", samples::Png(8, 8));
    std::filesystem::permissions(tree.PathOf("art/locked"), std::filesystem::perms::none);
    if (DIR* probe = opendir(tree.PathOf("art/locked").c_str())) {
        closedir(probe);
        GTEST_SKIP() << "this user reads every folder (root)";
    }
    const std::vector<CsvRecord> rows = RunCsv({"art"}, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][Column("path")], "art/locked");
    EXPECT_EQ(rows[1][Column("error")], "cannot list folder: permission denied");
}
#endif

TEST_F(Errors, VersionAndHelpGoToStandardOutput) {
    const ProgramResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The project's version, then the commit when the build was made from a checkout.
    const std::string commit = TOLVANE_COMMIT;
    EXPECT_EQ(version.out, "tolvane-report " TOLVANE_VERSION +
                               (commit.empty() ? "" : " (commit " + commit + ")") + "\n");
    EXPECT_EQ(commit.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(version.err, "");
    for (const char* help : {"--help", "-h"}) {
        const ProgramResult result = Run({help});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out.rfind("tolvane-report: ", 0), 0u);
        EXPECT_NE(result.out.find("Usage: tolvane-report [OPTIONS] [PATH...]"), std::string::npos);
        EXPECT_NE(result.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
    // The extensions a walk takes, as the readers' table has them, in one paragraph.
    std::string help = Run({"--help"}).out;
    help.erase(std::remove(help.begin(), help.end(), '\r'), help.end());
    const std::string title = "\nImage extensions\n";
    const std::size_t start = help.find(title);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = help.find("\n\n", start + title.size());
    std::string words;
    for (char c : help.substr(start + title.size(), end - start - title.size())) {
        if (c == '\n')
            c = ' ';
        if (c != ' ' || (!words.empty() && words.back() != ' '))
            words += c;
    }
    EXPECT_EQ(words, ImageExtensionList());
}

TEST_F(Errors, QuietRunWritesNothingToStandardError) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"art", "-q"}, std::vector<std::string>{"--quiet", "art"},
          std::vector<std::string>{"art"}}) {
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out, "");
    }
}

} // namespace
