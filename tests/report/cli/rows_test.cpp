// The rows of a report: every image with the calculator's numbers and texts, in each output
// format, in both orders, the same for any number of threads.

#include "report_fixture.h"
#include "sample_images.h"

#include "estimate/number_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using Json = nlohmann::json;

// The words of the first line of the text that starts with `start`.
std::vector<std::string> WordsOfLine(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(start, 0) != 0)
            continue;
        std::istringstream words(line);
        std::vector<std::string> all;
        for (std::string word; words >> word;)
            all.push_back(word);
        return all;
    }
    return {};
}

class Rows : public ReportTest {
protected:
    void SetUp() override { WriteArt(); }
};

TEST_F(Rows, CsvGivesEachImageAsTheCalculatorShowsIt) {
    const std::vector<CsvRecord> rows = RunCsv({"-q", "art"});
    const std::vector<Sample>& samples = ArtSamples();
    ASSERT_EQ(rows.size(), samples.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        ExpectRow(rows[i], "art", samples[i], "texture");
}

TEST_F(Rows, EachKindEstimatesWithItsOwnFactor) {
    for (const char* kind : {"texture", "sprite", "old-model", "new-model"}) {
        SCOPED_TRACE(kind);
        const std::vector<CsvRecord> rows = RunCsv({"--kind", kind, "art"});
        ASSERT_EQ(rows.size(), ArtSamples().size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            ExpectRow(rows[i], "art", ArtSamples()[i], kind);
    }
    // The short option too.
    const std::vector<CsvRecord> rows = RunCsv({"-k", "sprite", "art"});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][Column("kind")], "sprite");
}

TEST_F(Rows, JsonHoldsFilesTotalsAndKinds) {
    tree.Write("rules", "art/ui/** = sprite\n");
    const ProgramResult result = Run({"--format", "json", "--rules", "rules", "art"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const Json report = Json::parse(result.out);
    ASSERT_TRUE(report.is_object());

    const std::vector<Sample>& samples = ArtSamples();
    ASSERT_EQ(report["files"].size(), samples.size());
    std::map<std::string, double> byKind;
    std::map<std::string, std::uint64_t> filesByKind;
    double total = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        const Json& file = report["files"][i];
        SCOPED_TRACE(sample.below);
        const std::string kind = sample.below.rfind("ui/", 0) == 0 ? "sprite" : "texture";
        EXPECT_EQ(file["path"], ReportPath("art", sample.below));
        EXPECT_EQ(file["format"], sample.format);
        EXPECT_EQ(file["width"], sample.width);
        EXPECT_EQ(file["height"], sample.height);
        EXPECT_EQ(file["kind"], kind);
        EXPECT_EQ(file["kilobytes"].get<double>(),
                  CoreKilobytes(sample.width, sample.height, kind));
        EXPECT_EQ(file["shown"], CoreShown(sample.width, sample.height, kind));
        EXPECT_EQ(file["file_bytes"], sample.bytes.size());
        std::string notes;
        for (const Json& note : file["notes"])
            notes += (notes.empty() ? "" : ";") + note.get<std::string>();
        EXPECT_EQ(notes, sample.notes);
        const double kilobytes = CoreKilobytes(sample.width, sample.height, kind);
        total += kilobytes;
        byKind[kind] += kilobytes;
        ++filesByKind[kind];
    }
    EXPECT_EQ(report["unreadable"], Json::array());
    EXPECT_EQ(report["skipped"], ArtSkipped().size());

    const auto expectTotal = [](const Json& value, std::uint64_t files, double kilobytes) {
        EXPECT_EQ(value["files"], files);
        EXPECT_EQ(value["kilobytes"].get<double>(), kilobytes);
        char buffer[32];
        EXPECT_EQ(value["shown"], FormatResultText(kilobytes, buffer));
    };
    expectTotal(report["total"], samples.size(), total);
    ASSERT_EQ(report["by_kind"].size(), byKind.size());
    for (const auto& [kind, kilobytes] : byKind)
        expectTotal(report["by_kind"][kind], filesByKind[kind], kilobytes);
    EXPECT_EQ(report["budgets"], Json::array());
    EXPECT_FALSE(report.contains("baseline"));

    // Byte for byte the same on a second run.
    EXPECT_EQ(Run({"--format", "json", "--rules", "rules", "art"}).out, result.out);
}

TEST_F(Rows, TableShowsFilesTotalsAndVerdicts) {
    const double limit = ArtTotal("texture") - 1;
    const ProgramResult result = Run({"art", "--budget", Shortest(limit), "--max-side", "100000"});
    EXPECT_EQ(result.exitCode, 1);
    const std::string& table = result.out;
    for (const Sample& sample : ArtSamples()) {
        const std::size_t line = table.find(ReportPath("art", sample.below) + " ");
        ASSERT_NE(line, std::string::npos) << sample.below;
        const std::string text = table.substr(line, table.find('\n', line) - line);
        EXPECT_NE(text.find(" " + CoreShown(sample.width, sample.height, "texture") + " "),
                  std::string::npos)
            << text;
    }
    const std::string total = Shortest(ArtTotal("texture"));
    char shown[32];
    FormatResultText(ArtTotal("texture"), shown);
    const std::vector<std::string> all = WordsOfLine(table, "  all ");
    ASSERT_GE(all.size(), 3u) << table;
    EXPECT_EQ(all[1], std::to_string(ArtSamples().size()));
    EXPECT_EQ(all[2], shown);
    EXPECT_EQ(WordsOfLine(table, "  OVER"),
              (std::vector<std::string>{"OVER", "total", OneDecimal(ArtTotal("texture")), "KB", ">",
                                        Shortest(limit), "KB"}))
        << table;
    EXPECT_EQ(WordsOfLine(table, "  ok").at(1), "max-side") << table;
    EXPECT_EQ(WordsOfLine(table, "  skipped:").at(1), std::to_string(ArtSkipped().size()));
}

TEST_F(Rows, SizeOrderPutsTheLargestFirstAndTiesInPathOrder) {
    // Two files of the same estimate, in the reverse of path order on disk.
    tree.Write("art/tie/b.png", samples::Png(64, 64));
    tree.Write("art/tie/a.png", samples::Png(64, 64));
    const std::vector<CsvRecord> rows = RunCsv({"--sort", "size", "art"});
    ASSERT_EQ(rows.size(), ArtSamples().size() + 2);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double before = std::stod(rows[i - 1][Column("kilobytes")]);
        const double after = std::stod(rows[i][Column("kilobytes")]);
        EXPECT_GE(before, after);
        if (before == after) {
            EXPECT_LT(rows[i - 1][Column("path")], rows[i][Column("path")]);
        }
    }
    const auto a = std::find_if(rows.begin(), rows.end(), [](const CsvRecord& row) {
        return row[Column("path")] == ReportPath("art", "tie/a.png");
    });
    ASSERT_NE(a, rows.end());
    ASSERT_NE(a + 1, rows.end());
    EXPECT_EQ((*(a + 1))[Column("path")], ReportPath("art", "tie/b.png"));

    // Path order is byte order, as the default.
    const std::vector<CsvRecord> byPath = RunCsv({"art", "--sort", "path"});
    for (std::size_t i = 1; i < byPath.size(); ++i)
        EXPECT_LT(byPath[i - 1][Column("path")], byPath[i][Column("path")]);
    EXPECT_EQ(RunCsv({"art"}), byPath);
}

TEST_F(Rows, PathOrderIsByteOrderWhereFilesAndFoldersShareTheirStart) {
    // A separator sorts between '.' and '0' on POSIX systems and after 'Z' on Windows, so
    // that a folder's files fall among the files beside it. Written out of order, and no two
    // names the same but for case, which Windows takes for one.
    const std::vector<std::string> below = {"ab.png",    "a/x.png",  "a0.png", "a/b/c.png",
                                            "a.png",     "a-b.png",  "Z.png",  "a/b.png",
                                            "a/b-c.png", "a/Y/d.png"};
    for (const std::string& path : below)
        tree.Write("order/" + path, samples::Png(8, 8));
    std::vector<std::string> expected;
    for (const std::string& path : below)
        expected.push_back(ReportPath("order", path));
    std::sort(expected.begin(), expected.end());

    const auto pathsOf = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> paths;
        for (const CsvRecord& row : RunCsv(arguments))
            paths.push_back(row[Column("path")]);
        return paths;
    };
    EXPECT_EQ(pathsOf({"order"}), expected);
    EXPECT_EQ(pathsOf({"order", "-j", "3"}), expected);
    // Two PATHs given out of order are put in order too.
    EXPECT_EQ(pathsOf({ReportPath("order", "a"), "order/ab.png"}),
              pathsOf({"order/ab.png", ReportPath("order", "a")}));
}

TEST_F(Rows, OutputIsTheSameForOneThreadAndFour) {
    // Enough files that four threads share them out.
    for (std::uint32_t i = 0; i < 150; ++i)
        tree.Write("art/many/" + std::to_string(i) + ".png", samples::Png(i + 1, 150 - i));
    tree.Write("art/many/broken.png", "\x89PNG\r\n\x1a\n");
    tree.Write("rules", "art/many/1* = sprite\n**/*.dds = new-model\n");
    for (const char* format : {"table", "csv", "json"}) {
        SCOPED_TRACE(format);
        const std::vector<std::string> options = {"art",  "--rules",  "rules", "-f",
                                                  format, "--budget", "1"};
        std::vector<std::string> one = options;
        one.insert(one.end(), {"-j", "1"});
        std::vector<std::string> four = options;
        four.insert(four.end(), {"--jobs", "4"});
        const ProgramResult single = Run(one);
        const ProgramResult threaded = Run(four);
        EXPECT_EQ(single.exitCode, 1);
        EXPECT_EQ(threaded.exitCode, 1);
        EXPECT_EQ(single.out, threaded.out);
        EXPECT_EQ(single.err, threaded.err);
        EXPECT_EQ(Run(options).out, single.out) << "default threads";
    }
}

TEST_F(Rows, CsvQuotesNamesWithCommasQuotesAndLetters) {
#ifdef _WIN32
    // Windows allows no quote in a file name.
    const std::string name = "Sch\xC3\xB6n, gro\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC.png";
    const std::string quoted = "\"" + ReportPath("art/q", name) + "\"";
#else
    const std::string name = "Sch\xC3\xB6n, \"gro\xC3\x9F\" \xE6\x97\xA5\xE6\x9C\xAC.png";
    const std::string quoted =
        "\"art/q/Sch\xC3\xB6n, \"\"gro\xC3\x9F\"\" \xE6\x97\xA5\xE6\x9C\xAC.png\"";
#endif
    tree.Write("art/q/" + name, samples::Png(20, 10));
    const ProgramResult result = Run({"-f", "csv", "art/q"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(result.out.find('\n') + 1),
              quoted + ",png,20,10,texture," + Shortest(CoreKilobytes(20, 10, "texture")) + "," +
                  CoreShown(20, 10, "texture") + "," + std::to_string(samples::Png(20, 10).size()) +
                  ",non-power-of-two,\n");
    const std::vector<CsvRecord> rows = ParseCsv(result.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], ReportPath("art/q", name));

    const Json report = Json::parse(Run({"-f", "json", "art/q"}).out);
    EXPECT_EQ(report["files"][0]["path"], ReportPath("art/q", name));
}

TEST_F(Rows, SkippedFilesAreCountedAndNeverOpened) {
    // A file not taken is never opened: one that no one may read is still only counted.
    tree.Write("art/locked.txt", "secret");
    std::filesystem::permissions(tree.PathOf("art/locked.txt"), std::filesystem::perms::none);
    const ProgramResult result = Run({"-f", "json", "art"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Json::parse(result.out)["skipped"], ArtSkipped().size() + 1);
}

} // namespace
