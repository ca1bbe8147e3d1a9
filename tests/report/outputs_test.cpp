// The writers reviewers read: GitHub's workflow commands, the markdown summary, JUnit,
// SARIF, GitLab's Code Quality, Azure's logging commands and reviewdog's rdjson, on reports made by
// hand with budgets of every origin and severity.

#include "report/budgets/budgets.h"
#include "report/text/number_format.h"
#include "report/output/azure_writer.h"
#include "report/output/formats.h"
#include "report/output/gitlab_writer.h"
#include "report/output/github_writer.h"
#include "report/output/junit_writer.h"
#include "report/output/markdown_writer.h"
#include "report/output/rdjson_writer.h"
#include "report/output/sarif_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace {

using Json = nlohmann::json;

FileRow Image(const std::string& path, std::uint64_t width, std::uint64_t height,
              double kilobytes) {
    FileRow row;
    row.path = path;
    row.info.width = width;
    row.info.height = height;
    row.kilobytes = kilobytes;
    const std::string shown = ShownText(kilobytes);
    shown.copy(row.shown, sizeof row.shown - 1);
    return row;
}

FileRow Unreadable(const std::string& path, const std::string& error) {
    FileRow row;
    row.path = path;
    row.error = error;
    return row;
}

BudgetCheck Total(const std::string& name, double value, double limit,
                  Severity severity = Severity::kError, SourceLine source = {}) {
    BudgetCheck check;
    check.measure = BudgetCheck::Measure::kTotal;
    check.name = name;
    check.severity = severity;
    check.source = source;
    check.value = value;
    check.limit = limit;
    check.over = value > limit;
    return check;
}

BudgetCheck MaxSide(const std::string& name, std::uint64_t limit, std::vector<FileOverSide> files,
                    Severity severity = Severity::kError, SourceLine source = {}) {
    BudgetCheck check;
    check.measure = BudgetCheck::Measure::kMaxSide;
    check.name = name;
    check.severity = severity;
    check.source = source;
    check.limitPixels = limit;
    for (const FileOverSide& file : files)
        check.valuePixels = std::max(check.valuePixels, file.side);
    check.filesOverSide = std::move(files);
    check.over = !check.filesOverSide.empty();
    return check;
}

// A report in the shape a budget file gives: named budgets with their lines, a warning,
// a growth limit stated in percent, a folder budget from the command line.
ReportData ConfiguredReport() {
    ReportData data;
    data.rows = {Image("art/hero.png", 4096, 4096, 46848), Image("art/ui/a,b.png", 256, 64, 32),
                 Image("art/ui/wide.png", 3000, 10, 84.228515625),
                 Unreadable("art/broken.png", "truncated PNG header")};
    data.totals.all = {3, 46964.228515625};
    data.budgets.push_back(Total("UI", 116.228515625, 100, Severity::kError, {"tolvane.toml", 12}));
    data.budgets.push_back(
        Total("All art", 46964.228515625, 40000, Severity::kWarning, {"tolvane.toml", 20}));
    data.budgets.push_back(
        MaxSide("UI", 2048, {{"art/ui/wide.png", 3000}}, Severity::kError, {"tolvane.toml", 12}));
    BudgetCheck growth = Total("Art", 2000, 1000, Severity::kError, {"tolvane.toml", 30});
    growth.measure = BudgetCheck::Measure::kGrowth;
    growth.limitPercent = 5;
    data.budgets.push_back(growth);
    BudgetCheck folder = Total("art/ui", 116.228515625, 512);
    folder.measure = BudgetCheck::Measure::kFolder;
    data.budgets.push_back(folder);
    return data;
}

std::string Written(void (*write)(const ReportData&, TextOutput&), const ReportData& data) {
    std::string text;
    TextOutput out([&](std::string_view chunk) {
        text += chunk;
        return true;
    });
    write(data, out);
    EXPECT_TRUE(out.Finish());
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(Formats, NamesAndExtensions) {
    EXPECT_EQ(FormatNames(), "table, csv, json, github, gitlab, azure, markdown, junit, sarif, "
                             "rdjson or html");
    EXPECT_EQ(FileExtensions(), ".txt, .csv, .json, .md, .xml, .sarif or .html");
    const struct {
        const char* path;
        std::optional<OutputFormat> format;
    } cases[] = {
        {"report.json", OutputFormat::kJson},
        {"out/REPORT.JSON", OutputFormat::kJson},
        {"a.b.csv", OutputFormat::kCsv},
        {"t.txt", OutputFormat::kTable},
        {"summary.md", OutputFormat::kMarkdown},
        {"tests.xml", OutputFormat::kJunit},
        {"scan.sarif", OutputFormat::kSarif},
        {"page.HTML", OutputFormat::kHtml},
        {"x.htm", std::nullopt},
        {"report", std::nullopt},
        {"out.json/report", std::nullopt}, // a folder's extension is not the file's
        {"out.json\\report", std::nullopt},
        {"", std::nullopt},
        {"x.jsonl", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFromFileName(c.path), c.format) << c.path;
    EXPECT_EQ(FormatFromName("github"), OutputFormat::kGithub);
    EXPECT_EQ(FormatFromName("GitHub"), std::nullopt);
}

TEST(Formats, OutputNamesAFormatBeforeItsFirstColonWithTwoLettersOrMore) {
    const struct {
        const char* text;
        const char* formatName;
        const char* path;
    } cases[] = {
        {"gitlab:gl-code-quality-report.json", "gitlab", "gl-code-quality-report.json"},
        {"json:out.txt", "json", "out.txt"},
        {"azure:logs/a:b.log", "azure", "logs/a:b.log"}, // the first ':' only
        {"nope:r.json", "nope", "r.json"},               // a format's name or an error
        {"gitlab:", "gitlab", ""},
        {"C:\\r.json", "", "C:\\r.json"}, // a Windows drive
        {"C:r.json", "", "C:r.json"},
        {"./notes:r.json", "", "./notes:r.json"},
        {"out/a:b.json", "", "out/a:b.json"},
        {"x2:r.json", "", "x2:r.json"},
        {":r.json", "", ":r.json"},
        {"r.json", "", "r.json"},
    };
    for (const auto& c : cases) {
        const OutputName named = SplitOutputName(c.text);
        EXPECT_EQ(named.formatName, c.formatName) << c.text;
        EXPECT_EQ(named.path, c.path) << c.text;
    }
}

TEST(Github, EscapesDataAndProperties) {
    const struct {
        const char* text;
        const char* data;
        const char* property;
    } cases[] = {
        {"art/a.png", "art/a.png", "art/a.png"},
        {"100%", "100%25", "100%25"},
        {"a\r\nb", "a\\r\\nb", "a\\r\\nb"}, // a name's line break is shown, never made
        {"C:a,b", "C:a,b", "C%3Aa%2Cb"},
        {"%0A", "%250A", "%250A"}, // an escape already in the text stays text
        {"\xFF\x1b", "\\xFF\\x1B", "\\xFF\\x1B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GithubData(c.text), c.data) << c.text;
        EXPECT_EQ(GithubProperty(c.text), c.property) << c.text;
    }
}

TEST(Github, AnnotatesFilesAndBudgetLinesWorstFirst) {
    EXPECT_EQ(
        Lines(Written(WriteGithub, ConfiguredReport())),
        (std::vector<std::string>{
            "::error file=tolvane.toml,line=30,title=Image memory budget exceeded%3A "
            "Art growth::Art growth: 2000.0 KiB > 5%25 of the baseline (1000.0 KiB), 1000.0 "
            "KiB over",
            "::error file=art/ui/wide.png,title=Image over UI max-side::art/ui/wide.png: 3000 px > "
            "2048 px (UI max-side)",
            "::error file=tolvane.toml,line=12,title=Image memory budget exceeded%3A "
            "UI total::UI total: 116.2 KB > 100 KB, 16.2 KiB over",
            "::warning file=tolvane.toml,line=20,title=Image memory budget exceeded%3A All "
            "art total::All art total: 46964.2 KB > 40000 KB, 6.8 MiB over",
            "::warning file=art/broken.png,title=Unreadable image::art/broken.png: truncated "
            "PNG header",
        }));
    EXPECT_EQ(Written(WriteGithub, ReportData()), "") << "nothing to show, nothing written";
}

TEST(Github, ShowsTenOfEachLevelThenCountsTheRest) {
    // Files over the side weigh their estimates, rising, so that the worst come last in the
    // report's own order; the total is over by more than any of them.
    ReportData data;
    std::vector<FileOverSide> over;
    for (int i = 0; i < 13; ++i) {
        const std::string path = "art/" + std::to_string(i) + ".png";
        data.rows.push_back(Image(path, 5000, 10, 100.0 + i));
        over.push_back({path, 5000});
    }
    data.budgets.push_back(MaxSide("max-side", 4096, over));
    data.budgets.push_back(Total("total", 10000, 1));
    for (int i = 0; i < 10; ++i)
        data.rows.push_back(Unreadable("art/bad" + std::to_string(i) + ".png", "not an image"));
    data.budgets.push_back(Total("soft", 9000, 1, Severity::kWarning, {"tolvane.toml", 3}));

    const std::vector<std::string> lines = Lines(Written(WriteGithub, data));
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "::error title=Image memory budget exceeded%3A total::total: 10000.0 KB > "
                        "1 KB, 9.8 MiB over")
        << "a command-line budget has no file";
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind(
                      "::error file=art/" + std::to_string(13 - i) + ".png,", 0),
                  0u)
            << lines[static_cast<std::size_t>(i)];
    EXPECT_EQ(lines[10].rfind("::warning file=tolvane.toml,line=3,", 0), 0u) << "worst first";
    EXPECT_EQ(lines[11], "::warning file=art/bad0.png,title=Unreadable image::art/bad0.png: not "
                         "an image");
    EXPECT_EQ(lines[19].rfind("::warning file=art/bad8.png,", 0), 0u);
    EXPECT_EQ(lines[20], "::notice title=More findings::4 more errors and 1 more warning than "
                         "GitHub shows: the report lists them all");
}

TEST(Markdown, EscapesWhatMarkdownAndGithubWouldRead) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"art/a_b*c.png", "art/a\\_b\\*c.png"},
        {"a|b", "a\\|b"},
        {"[x](y)", "\\[x\\](y)"},
        {"`<b>`", "\\`\\<b\\>\\`"},
        {"@team #12 :smile: ~x~ $y$ &amp;", "\\@team \\#12 \\:smile\\: \\~x\\~ \\$y\\$ \\&amp;"},
        {"back\\slash", "back\\\\slash"},
        {"line\nbreak\t", "line\\\\nbreak\\\\t"},
        {"\xC3\xA4-1.5.png", "\xC3\xA4-1.5.png"},
        {"x\xFF", "x\\\\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkdownText(c.text), c.cell) << c.text;
}

TEST(Markdown, MarkerThenVerdictsBudgetsTotalsAndFiles) {
    ReportData data = ConfiguredReport();
    data.totals.Of(Kind::kTexture) = data.totals.all;
    data.skipped = 2;
    data.excluded = 7;
    const std::string markdown = Written(WriteMarkdown, data);
    EXPECT_EQ(markdown.rfind("<!-- tolvane-report -->\n"
                             "## Image memory: 3 budgets exceeded, 1 warning\n\n"
                             "45.9 MiB in 3 images; 1 could not be read.\n\n"
                             "| Verdict | Budget | Value | Limit | Stated in |\n"
                             "|---|---|---:|---:|---|\n"
                             "| **over** | UI total | 116.2 KB | 100 KB | tolvane.toml\\:12 |\n"
                             "| over (warning) | All art total | 46964.2 KB | 40000 KB | "
                             "tolvane.toml\\:20 |\n",
                             0),
              0u)
        << markdown;
    for (const char* part : {
             "| **over** | Art growth | 2000.0 KiB | 5% of the baseline (1000.0 KiB) | "
             "tolvane.toml\\:30 |\n",
             "| ok | folder art/ui | 116.2 KB | 512 KB | command line |\n",
             "| texture | 3 | 46964.22852 | 45.9 MiB |\n",
             "Skipped: 2. Excluded: 7.\n",
             "| art/hero.png | texture | 4096 | 4096 | 46848. | 45.8 MiB |\n"
             "| art/ui/wide.png | texture | 3000 | 10 | 84.22851563 | 84.2 KiB |\n"
             "| art/ui/a,b.png |",
             "| art/ui/wide.png | 3000 px | 2048 px | UI max-side |\n",
             "| art/broken.png | truncated PNG header |\n",
         }) {
        EXPECT_NE(markdown.find(part), std::string::npos) << part << "\nin\n" << markdown;
    }
    EXPECT_EQ(markdown.find("hanged"), std::string::npos) << "no comparison, no changes";
}

TEST(Markdown, HeadlineGivesTheVerdicts) {
    const struct {
        std::vector<BudgetCheck> budgets;
        const char* headline;
    } cases[] = {
        {{}, "## Image memory: no budgets"},
        {{Total("total", 1, 2)}, "## Image memory: every budget met"},
        {{Total("total", 1, 2), Total("UI", 3, 2, Severity::kWarning)},
         "## Image memory: 1 warning"},
        {{Total("total", 3, 2), Total("art/ui", 3, 2)}, "## Image memory: 2 budgets exceeded"},
    };
    for (const auto& c : cases) {
        ReportData data;
        data.budgets = c.budgets;
        EXPECT_EQ(Lines(Written(WriteMarkdown, data))[1], c.headline);
    }
}

TEST(Markdown, MarkerNeverChangesWithTheVerdictAndNamesItsKey) {
    const struct {
        const char* key;
        const char* marker;
    } cases[] = {
        {"", "<!-- tolvane-report -->\n"},
        {"ui", "<!-- tolvane-report:ui -->\n"},
        {"Game_2.models-hd", "<!-- tolvane-report:Game_2.models-hd -->\n"},
    };
    for (const auto& c : cases) {
        ReportData met;
        met.comment.key = c.key;
        ReportData over = ConfiguredReport();
        over.comment.key = c.key;
        EXPECT_EQ(CommentMarker(c.key), c.marker);
        for (const ReportData* data : {&met, &over}) {
            const std::string markdown = Written(WriteMarkdown, *data);
            EXPECT_EQ(markdown.substr(0, markdown.find('\n') + 1), c.marker);
            EXPECT_EQ(markdown.substr(markdown.find('\n') + 1),
                      Written(WriteMarkdownSummary, *data))
                << "the summary is the rest";
        }
    }
}

// A comparison with a base commit, and the budgets' values before it.
ReportData ComparedReport() {
    ReportData data = ConfiguredReport();
    data.budgets[0].before = 100.0;      // UI total
    data.budgets[1].before = 44964.2285; // All art total
    data.budgets[3].before = 20000;      // Art growth: 5% of it is the limit
    BaselineComparison comparison;
    comparison.totalBefore = 44964.228515625;
    comparison.totalAfter = 46964.228515625;
    comparison.change = 2000;
    comparison.base = BaseCommit{"origin/main", "1a2b3c4d5e6f70819293a4b5c6d7e8f901234567", true};
    data.baseline = comparison;
    return data;
}

TEST(Markdown, OneLineSaysHowTheTotalMovedAgainstWhichBase) {
    const struct {
        double before;
        double after;
        std::optional<BaseCommit> base;
        std::vector<std::string> covered;
        const char* line;
    } cases[] = {
        {1000,
         1100,
         BaseCommit{"origin/main", "1a2b3c4d5e6f", true},
         {},
         "1000.0 KB \xE2\x86\x92 1100.0 KB, **+100.0 KB (+10.0%)** since origin/main (merge-base "
         "1a2b3c4); 3 images, 1 could not be read.\n"},
        {1000,
         900,
         BaseCommit{"v1.2", "0123abcdef", false},
         {},
         "1000.0 KB \xE2\x86\x92 900.0 KB, **-100.0 KB (-10.0%)** since v1.2 (0123abc); 3 images, "
         "1 could not be read.\n"},
        {1000,
         1000,
         std::nullopt,
         {},
         "1000.0 KB \xE2\x86\x92 1000.0 KB, **0.0 KB (0.0%)** since "
         "the baseline; 3 images, 1 could not be read.\n"},
        {0,
         64,
         std::nullopt,
         {"art/ui", "a_b"},
         "0.0 KB \xE2\x86\x92 64.0 KB, **+64.0 KB** since the baseline, its files in art/ui, "
         "a\\_b only; 3 images, 1 could not be read.\n"},
        {10,
         20,
         BaseCommit{"feature/`x` *y*", "ffffffffff", true},
         {},
         "10.0 KB \xE2\x86\x92 20.0 KB, **+10.0 KB (+100.0%)** since feature/\\`x\\` \\*y\\* "
         "(merge-base fffffff); 3 images, 1 could not be read.\n"},
    };
    for (const auto& c : cases) {
        ReportData data = ConfiguredReport();
        data.baseline = BaselineComparison{};
        data.baseline->totalBefore = c.before;
        data.baseline->totalAfter = c.after;
        data.baseline->change = c.after - c.before;
        data.baseline->base = c.base;
        data.baseline->covered = c.covered;
        const std::vector<std::string> lines = Lines(Written(WriteMarkdown, data));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3] + "\n", c.line);
    }
}

TEST(Markdown, BudgetsShowTheirValuesBeforeAndAfter) {
    const std::string markdown = Written(WriteMarkdown, ComparedReport());
    for (const char* part : {
             "| Verdict | Budget | Before | After | Change | Limit | Stated in |\n"
             "|---|---|---:|---:|---:|---:|---|\n"
             "| **over** | UI total | 100.0 KB | 116.2 KB | +16.2 KB (+16.2%) | 100 KB | "
             "tolvane.toml\\:12 |\n"
             "| over (warning) | All art total | 44964.2 KB | 46964.2 KB | +2000.0 KB (+4.4%) | "
             "40000 KB | tolvane.toml\\:20 |\n"
             "| **over** | UI max-side |  | 3000 px |  | 2048 px | tolvane.toml\\:12 |\n"
             "| **over** | Art growth | 20000.0 KiB | 22000.0 KiB | +2000.0 KiB (+10.0%) | 5% of "
             "the baseline (1000.0 KiB) | tolvane.toml\\:30 |\n"
             "| ok | folder art/ui |  | 116.2 KB |  | 512 KB | command line |\n",
             "\nNo file added, removed or changed.\n\n### Totals\n",
         }) {
        EXPECT_NE(markdown.find(part), std::string::npos) << part << "\nin\n" << markdown;
    }
}

// The section of the markdown under a heading, up to the next heading.
std::string Section(const std::string& markdown, const std::string& heading) {
    const std::size_t start = markdown.find("\n### " + heading + "\n");
    if (start == std::string::npos)
        return {};
    const std::size_t end = markdown.find("\n### ", start + 1);
    return markdown.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Markdown, ChangesComeLargestFirstWithTheAddedAndRemovedFiles) {
    ReportData data = ComparedReport();
    data.baseline->changed = {{"art/a.png", 10, 15},
                              {"art/b.png", 100, 40},
                              {"art/c.png", 20, 15},
                              {"art/d.png", 1, 1000}};
    data.baseline->added = {{"art/n1.png", 4}, {"art/n2.png", 64}, {"art/n0.png", 4}};
    data.baseline->removed = {{"art/r1.png", 1}, {"art/r2.png", 2}};
    const std::string markdown = Written(WriteMarkdown, data);
    EXPECT_EQ(Section(markdown, "Changed files"),
              "\n### Changed files\n\n"
              "| Change | Path | Before | After |\n"
              "|---:|---|---:|---:|\n"
              "| +999.0 KiB (+99900.0%) | art/d.png | 1.0 KiB | 1000.0 KiB |\n"
              "| -60.0 KiB (-60.0%) | art/b.png | 100.0 KiB | 40.0 KiB |\n"
              "| +5.0 KiB (+50.0%) | art/a.png | 10.0 KiB | 15.0 KiB |\n"
              "| -5.0 KiB (-25.0%) | art/c.png | 20.0 KiB | 15.0 KiB |\n");
    EXPECT_EQ(Section(markdown, "Added files"), "\n### Added files\n\n"
                                                "| Path | Size |\n"
                                                "|---|---:|\n"
                                                "| art/n2.png | 64.0 KiB |\n"
                                                "| art/n0.png | 4.0 KiB |\n"
                                                "| art/n1.png | 4.0 KiB |\n");
    EXPECT_EQ(Section(markdown, "Removed files"), "\n### Removed files\n\n"
                                                  "| Path | Size before |\n"
                                                  "|---|---:|\n"
                                                  "| art/r2.png | 2.0 KiB |\n"
                                                  "| art/r1.png | 1.0 KiB |\n");
    EXPECT_LT(markdown.find("### Removed files"), markdown.find("### Totals"));
}

TEST(Markdown, MinChangeLeavesOutSmallerChangesAndCountsThem) {
    const struct {
        double least;
        const char* written;
        const char* note; // after the lists; "" for none
        std::vector<std::string> listed;
    } cases[] = {
        {0, "", "", {"a.png", "b.png", "c.png", "n.png", "r.png"}},
        {5, "5 KB", "\n2 changes smaller than 5 KB are not listed.\n", {"a.png", "c.png", "n.png"}},
        {6, "6 KB", "\n3 changes smaller than 6 KB are not listed.\n", {"c.png", "n.png"}},
        {1024, "1 MiB", "\n5 changes smaller than 1 MiB are not listed.\n", {}},
    };
    for (const auto& c : cases) {
        ReportData data = ComparedReport();
        data.comment.minChange = c.least;
        data.comment.minChangeWritten = c.written;
        data.baseline->changed = {
            {"a.png", 10, 15}, {"b.png", 10, 9}, {"c.png", 100, 0}, {"same.png", 3, 3}};
        data.baseline->added = {{"n.png", 64}};
        data.baseline->removed = {{"r.png", 4.5}};
        const std::string markdown = Written(WriteMarkdown, data);
        SCOPED_TRACE(markdown);
        for (const char* name : {"a.png", "b.png", "c.png", "n.png", "r.png", "same.png"}) {
            const bool listed = std::find(c.listed.begin(), c.listed.end(), name) != c.listed.end();
            EXPECT_EQ(markdown.find(std::string("| ") + name + " |") != std::string::npos, listed)
                << name;
        }
        if (*c.note != '\0') {
            EXPECT_NE(markdown.find(std::string(c.note) + "\n### Totals"), std::string::npos);
        }
        EXPECT_EQ(markdown.find("not listed") != std::string::npos, *c.note != '\0');
        EXPECT_EQ(markdown.find("No file added"), std::string::npos);
    }
}

TEST(Markdown, FilesWhoseSizeBeforeIsUnknownSayHowToFetchIt) {
    const struct {
        std::optional<BaseCommit> base;
        const char* hint;
    } cases[] = {
        // The merge-base's objects, which fetching the ref's may not bring.
        {BaseCommit{"origin/main", "1a2b3c4d", true},
         "their Git LFS objects are not fetched; `git lfs fetch origin 1a2b3c4d` fetches "
         "them.\n"},
        {BaseCommit{"origin/main", "1a2b3c4d", false},
         "their Git LFS objects are not fetched; `git lfs fetch origin origin/main` fetches "
         "them.\n"},
        {BaseCommit{"a`b", "1a2b3c4d", false},
         "their Git LFS objects are not fetched; git lfs fetch origin a\\`b fetches them.\n"},
        {std::nullopt, "their Git LFS objects were not fetched when the baseline was made.\n"},
    };
    for (const auto& c : cases) {
        ReportData data = ComparedReport();
        data.baseline->base = c.base;
        data.baseline->unknownBefore = {{"art/lfs.png", 1024}, {"art/gone.png", 0}};
        const std::string section = Section(Written(WriteMarkdown, data), "Size before unknown");
        EXPECT_NE(section.find(c.hint), std::string::npos) << section;
        EXPECT_NE(section.find("| Path | Size now |\n|---|---:|\n| art/lfs.png | 1.0 MiB |\n"
                               "| art/gone.png | 0 B |\n"),
                  std::string::npos)
            << section;
    }
}

TEST(Markdown, StaysUnderACommentHoweverManyFilesAndHowLongTheirNames) {
    // Every list full of names that escaping doubles, budgets with such names, a long ref.
    ReportData data;
    const std::string deep(1000, '_');
    const std::string longRef(5000, '*');
    BaselineComparison comparison;
    comparison.base = BaseCommit{longRef, std::string(40, 'a'), true};
    comparison.covered = {deep, deep};
    std::vector<FileOverSide> over;
    for (int i = 0; i < 3000; ++i) {
        const std::string path = deep + "/" + std::to_string(i) + ".png";
        data.rows.push_back(Image(path, 8192, 8192, 1000.0 + i));
        data.rows.push_back(Unreadable(path + ".bad", deep));
        over.push_back({path, 8192});
        comparison.added.push_back({path + ".new", 1000.0 + i});
        comparison.removed.push_back({path + ".old", 1000.0 + i});
        comparison.changed.push_back({path, 1.0 * i, 2.0 * i});
        comparison.unknownBefore.push_back({path + ".lfs", 1000.0 + i});
    }
    comparison.changed.push_back({deep + "/small.png", 10, 10.5});
    data.budgets.push_back(MaxSide("max-side", 4096, over));
    for (int i = 0; i < 500; ++i) {
        BudgetCheck check =
            Total(deep + std::to_string(i), 2, 1, Severity::kError, {deep + ".toml", 1});
        check.before = 1;
        data.budgets.push_back(check);
    }
    data.baseline = comparison;
    data.comment.key = std::string(100, 'k');
    data.comment.minChange = 1;
    data.comment.minChangeWritten = "1 KB";
    for (auto write : {WriteMarkdown, WriteMarkdownSummary}) {
        const std::string markdown = Written(write, data);
        EXPECT_LE(markdown.size(), kMarkdownBytes);
        for (const char* more : {"more budgets\n", "more changed files\n", "more added files\n",
                                 "more removed files\n", "more files\n"})
            EXPECT_NE(markdown.find(more), std::string::npos) << more;
        // Each list shows some of its rows, each row whole.
        for (const char* heading :
             {"Changed files", "Added files", "Removed files", "Size before unknown",
              "Largest files", "Files over a max-side", "Could not be read"}) {
            const std::string section = Section(markdown, heading);
            EXPECT_NE(section.find(".png"), std::string::npos) << heading;
        }
        EXPECT_NE(markdown.find("\n1 change smaller than 1 KB is not listed.\n"),
                  std::string::npos);
    }
}

TEST(Markdown, AListStopsAfterTwentyLinesAndCutsLongNamesInTheMiddle) {
    ReportData data;
    const std::string deep(1000, 'd');
    BaselineComparison baseline;
    for (int i = 0; i < 3000; ++i) {
        const std::string path = deep + "/" + std::to_string(i) + ".png";
        data.rows.push_back(Image(path, 8192, 8192, 1000.0 + i));
        baseline.added.push_back({path, 1000.0 + i});
    }
    data.baseline = baseline;
    const std::string markdown = Written(WriteMarkdown, data);
    EXPECT_NE(markdown.find("\nand 2980 more files\n"), std::string::npos);
    EXPECT_NE(markdown.find("\nand 2980 more added files\n"), std::string::npos);
    // The largest first, the last one made, its path cut in the middle.
    const std::string cut = deep.substr(0, 148) + "..." + deep.substr(0, 139) + "/2999.png";
    ASSERT_LE(cut.size(), kMarkdownPathBytes);
    EXPECT_NE(markdown.find("| " + cut + " | texture |"), std::string::npos);
    // A cut never splits an escape or a character.
    const std::string marked = MarkdownCell(std::string(200, '_') + "\xC3\xA4" + "x");
    EXPECT_LE(marked.size(), kMarkdownPathBytes);
    EXPECT_EQ(marked.substr(0, 4), "\\_\\_");
    EXPECT_EQ(marked.substr(marked.size() - 5), "\\_\xC3\xA4x");
}

TEST(Junit, OneNamedCasePerBudgetFileOverASideAndUnreadableFile) {
    ReportData data = ConfiguredReport();
    data.budgets.push_back(Total("UI", 1, 2, Severity::kWarning, {"tolvane.toml", 12}));
    const std::string xml = Written(WriteJunit, data);
    EXPECT_EQ(
        xml,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<testsuites name=\"tolvane-report\" tests=\"8\" failures=\"4\" errors=\"1\">\n"
        "  <testsuite name=\"image memory\" tests=\"8\" failures=\"4\" errors=\"1\" "
        "skipped=\"1\">\n"
        "    <testcase classname=\"budget\" name=\"UI total (tolvane.toml:12)\">\n"
        "      <failure type=\"budget/total\" message=\"UI total: 116.2 KB &gt; 100 KB\"/>\n"
        "    </testcase>\n"
        "    <testcase classname=\"budget\" name=\"All art total (tolvane.toml:20)\">\n"
        "      <skipped type=\"budget/total\" message=\"All art total: 46964.2 KB &gt; 40000 "
        "KB\"/>\n"
        "    </testcase>\n"
        "    <testcase classname=\"budget\" name=\"UI max-side (tolvane.toml:12)\">\n"
        "      <failure type=\"max-side\" message=\"UI max-side: 3000 px &gt; 2048 px\"/>\n"
        "    </testcase>\n"
        "    <testcase classname=\"budget\" name=\"Art growth (tolvane.toml:30)\">\n"
        "      <failure type=\"budget/growth\" message=\"Art growth: 2000.0 KiB &gt; 5% of the "
        "baseline (1000.0 KiB)\"/>\n"
        "    </testcase>\n"
        "    <testcase classname=\"budget\" name=\"folder art/ui\"/>\n"
        "    <testcase classname=\"budget\" name=\"UI total (tolvane.toml:12) #2\"/>\n"
        "    <testcase classname=\"max-side\" name=\"art/ui/wide.png (UI max-side "
        "(tolvane.toml:12))\">\n"
        "      <failure type=\"max-side\" message=\"art/ui/wide.png: 3000 px &gt; 2048 px "
        "(UI max-side)\"/>\n"
        "    </testcase>\n"
        "    <testcase classname=\"unreadable\" name=\"art/broken.png\">\n"
        "      <error type=\"unreadable\" message=\"art/broken.png: truncated PNG "
        "header\"/>\n"
        "    </testcase>\n"
        "  </testsuite>\n"
        "</testsuites>\n");
}

TEST(Junit, XmlTextHoldsOnlyWhatXmlCan) {
    const struct {
        const char* text;
        const char* xml;
    } cases[] = {
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
        {"tab\tline\ncr\r", "tab\\tline\\ncr\\r"},
        {"bell\x07", "bell\\x07"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC3\xA4\xFF", "\xC3\xA4\\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlText(c.text), c.xml) << c.text;
}

TEST(Sarif, UriOfPathEncodesAllButUnreservedAndSlash) {
    EXPECT_EQ(UriOfPath("art/ui/a-b_c.~1.png"), "art/ui/a-b_c.~1.png");
    EXPECT_EQ(UriOfPath("my art/100%#?.png"), "my%20art/100%25%23%3F.png");
    EXPECT_EQ(UriOfPath("C:x"), "C%3Ax");
    EXPECT_EQ(UriOfPath("\xC3\xA4.png"), "%C3%A4.png");
}

TEST(Sarif, LocatesEachResultAndFingerprintsWhatStays) {
    const Json log = Json::parse(Written(WriteSarif, ConfiguredReport()));
    EXPECT_EQ(log["version"], "2.1.0");
    const Json& run = log["runs"][0];
    std::vector<std::string> ruleIds;
    for (const Json& rule : run["tool"]["driver"]["rules"])
        ruleIds.push_back(rule["id"]);
    EXPECT_EQ(ruleIds, (std::vector<std::string>{"budget/total", "budget/growth", "max-side",
                                                 "unreadable", "check/npot", "check/duplicate"}));
    const Json& results = run["results"];
    ASSERT_EQ(results.size(), 5u);
    const struct {
        const char* ruleId;
        const char* level;
        const char* uri;
        int line; // 0: none
    } expected[] = {
        {"budget/total", "error", "tolvane.toml", 12},
        {"budget/total", "warning", "tolvane.toml", 20},
        {"max-side", "error", "art/ui/wide.png", 0},
        {"budget/growth", "error", "tolvane.toml", 30},
        {"unreadable", "warning", "art/broken.png", 0},
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Json& result = results[i];
        SCOPED_TRACE(result.dump());
        EXPECT_EQ(result["ruleId"], expected[i].ruleId);
        EXPECT_EQ(ruleIds[result["ruleIndex"].get<std::size_t>()], expected[i].ruleId);
        EXPECT_EQ(result["level"], expected[i].level);
        ASSERT_EQ(result["locations"].size(), 1u);
        const Json& physical = result["locations"][0]["physicalLocation"];
        EXPECT_EQ(physical["artifactLocation"]["uri"], expected[i].uri);
        EXPECT_EQ(physical.contains("region"), expected[i].line != 0);
        if (expected[i].line != 0) {
            EXPECT_EQ(physical["region"]["startLine"], expected[i].line);
        }
    }

    // The fingerprints hold when numbers and lines move, and differ between findings.
    ReportData moved = ConfiguredReport();
    for (BudgetCheck& check : moved.budgets) {
        check.value += 1;
        check.source.line += 4;
    }
    const Json movedResults = Json::parse(Written(WriteSarif, moved))["runs"][0]["results"];
    std::set<std::string> fingerprints;
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(movedResults[i]["partialFingerprints"], results[i]["partialFingerprints"]);
        fingerprints.insert(results[i]["partialFingerprints"]["tolvaneFinding/v1"]);
    }
    EXPECT_EQ(fingerprints.size(), results.size());
}

// A check's findings are told apart by their file: a duplicate group's by its first path,
// which stays while copies come and go after it and the waste moves.
TEST(Gitlab, ChecksFingerprintTheirFileAndHoldAsTheGroupChanges) {
    ReportData data;
    data.rows = {Image("art/a.png", 3, 4, 1), Image("art/b.png", 3, 4, 1),
                 Image("art/c.png", 8, 8, 2), Image("art/d.png", 8, 8, 2)};
    data.checks.npot = CheckSetting{Severity::kWarning, {"tolvane.toml", 3}};
    data.checks.duplicates = CheckSetting{Severity::kError, {"tolvane.toml", 4}};
    data.duplicates = {{{"art/c.png", "art/d.png"}, 2, 2}, {{"art/a.png", "art/b.png"}, 1, 1}};
    ReportData grown = data;
    grown.rows.push_back(Image("art/e.png", 8, 8, 2));
    grown.duplicates->front() = {{"art/c.png", "art/d.png", "art/e.png"}, 2, 4};
    const Json before = Json::parse(Written(WriteGitlab, data));
    const Json after = Json::parse(Written(WriteGitlab, grown));
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    std::set<std::string> fingerprints;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i]["fingerprint"], after[i]["fingerprint"]) << before[i].dump();
        fingerprints.insert(before[i]["fingerprint"].get<std::string>());
    }
    EXPECT_EQ(fingerprints.size(), before.size());
    EXPECT_EQ(before[2]["check_name"], "check/duplicate");
    EXPECT_EQ(before[2]["location"]["path"], "art/c.png");
    EXPECT_EQ(before[2]["severity"], "major");
}

TEST(Sarif, CommandLineBudgetPointsAtTheLargestImageItCounts) {
    ReportData data;
    data.rows = {Image("art/b.png", 10, 10, 5), Image("art/ui/a.png", 64, 64, 8),
                 Image("art/ui/c.png", 64, 64, 8), Image("art/z.png", 99, 99, 9)};
    BudgetDefinition total;
    total.scope = BudgetDefinition::Scope::kEverything;
    total.name = "total";
    total.total = {{1}, "1 KB"};
    BudgetDefinition folder;
    folder.scope = BudgetDefinition::Scope::kFolder;
    folder.name = "art/ui";
    folder.folder = "/game/art/ui";
    folder.total = {{1}, "1 KB"};
    data.budgets = CheckBudgets({total, folder}, data.rows, AddUp(data.rows), nullptr,
                                {"/game", nullptr, "/game"});
    const Json results = Json::parse(Written(WriteSarif, data))["runs"][0]["results"];
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"],
              "art/z.png");
    EXPECT_EQ(results[1]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"],
              "art/ui/a.png")
        << "ties go to the first path";

    ReportData empty;
    empty.budgets = CheckBudgets({total}, {}, Totals{}, nullptr, {"/game", nullptr, "/game"});
    empty.budgets.front().value = 2; // over, with no file to point at
    empty.budgets.front().over = true;
    EXPECT_EQ(Json::parse(Written(WriteSarif, empty))["runs"][0]["results"][0]["locations"],
              Json::array());
}

TEST(Azure, EscapesDataAndProperties) {
    const struct {
        const char* text;
        const char* data;
        const char* property;
    } cases[] = {
        {"art/a.png", "art/a.png", "art/a.png"},
        {"100%", "100%AZP25", "100%AZP25"},
        {"a;b]c", "a;b]c", "a%3Bb%5Dc"},
        {"a\r\nb", "a\\r\\nb", "a\\r\\nb"}, // a name's line break is shown, never made
        {"%3B%0A", "%AZP253B%AZP250A", "%AZP253B%AZP250A"}, // an escape in the text stays text
        // shown escaped, as in every output
        {"##vso[task.complete]", "\\x23#vso[task.complete]", "\\x23#vso[task.complete%5D"},
        {"\xFF\x1b", "\\xFF\\x1B", "\\xFF\\x1B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AzureData(c.text), c.data) << c.text;
        EXPECT_EQ(AzureProperty(c.text), c.property) << c.text;
    }
}

TEST(Azure, OneIssuePerFindingWorstFirstOnFilesAndBudgetLines) {
    ReportData data = ConfiguredReport();
    data.budgets.push_back(Total("total", 50000, 40000)); // from the command line: no file
    EXPECT_EQ(
        Lines(Written(WriteAzure, data)),
        (std::vector<std::string>{
            "##vso[task.logissue type=error;code=budget/total;]total: 50000.0 KB > 40000 KB, "
            "9.8 MiB over",
            "##vso[task.logissue type=error;sourcepath=tolvane.toml;linenumber=30;code=budget/"
            "growth;]Art growth: 2000.0 KiB > 5%AZP25 of the baseline (1000.0 KiB), 1000.0 KiB "
            "over",
            "##vso[task.logissue type=error;sourcepath=art/ui/wide.png;code=max-side;]art/ui/"
            "wide.png: 3000 px > 2048 px (UI max-side)",
            "##vso[task.logissue type=error;sourcepath=tolvane.toml;linenumber=12;code=budget/"
            "total;]UI total: 116.2 KB > 100 KB, 16.2 KiB over",
            "##vso[task.logissue type=warning;sourcepath=tolvane.toml;linenumber=20;code=budget/"
            "total;]All art total: 46964.2 KB > 40000 KB, 6.8 MiB over",
            "##vso[task.logissue type=warning;sourcepath=art/broken.png;code=unreadable;]art/"
            "broken.png: truncated PNG header",
        }));
    EXPECT_EQ(Written(WriteAzure, ReportData()), "") << "nothing to show, nothing written";
}

// Two budgets of one name in one file, each with the same file over its max-side, and a
// total from the command line.
ReportData TwinBudgetsReport() {
    ReportData data = ConfiguredReport();
    data.budgets.push_back(
        MaxSide("UI", 1024, {{"art/ui/wide.png", 3000}}, Severity::kWarning, {"tolvane.toml", 40}));
    data.budgets.push_back(Total("UI", 116.228515625, 50, Severity::kError, {"tolvane.toml", 40}));
    BudgetCheck total = Total("total", 50000, 40000);
    total.largestPath = "art/hero.png";
    data.budgets.push_back(total);
    return data;
}

TEST(Gitlab, EachFindingOnAFileAndLineWithItsRuleAndSeverity) {
    const Json entries = Json::parse(Written(WriteGitlab, TwinBudgetsReport()));
    const struct {
        const char* checkName;
        const char* severity;
        const char* path;
        int line;
        const char* description;
    } expected[] = {
        {"budget/total", "major", "tolvane.toml", 12, "UI total: 116.2 KB > 100 KB, 16.2 KiB over"},
        {"budget/total", "minor", "tolvane.toml", 20, nullptr},
        {"max-side", "major", "art/ui/wide.png", 1,
         "art/ui/wide.png: 3000 px > 2048 px (UI max-side)"},
        {"budget/growth", "major", "tolvane.toml", 30, nullptr},
        {"max-side", "minor", "art/ui/wide.png", 1, nullptr},
        {"budget/total", "major", "tolvane.toml", 40, nullptr},
        {"budget/total", "major", "art/hero.png", 1, "total: 50000.0 KB > 40000 KB, 9.8 MiB over"},
        {"unreadable", "minor", "art/broken.png", 1, "art/broken.png: truncated PNG header"},
    };
    ASSERT_EQ(entries.size(), std::size(expected)) << entries.dump(2);
    std::set<std::string> fingerprints;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& entry = entries[i];
        SCOPED_TRACE(entry.dump());
        EXPECT_EQ(entry["check_name"], expected[i].checkName);
        EXPECT_EQ(entry["severity"], expected[i].severity);
        EXPECT_EQ(entry["location"]["path"], expected[i].path);
        EXPECT_EQ(entry["location"]["lines"]["begin"], expected[i].line);
        if (expected[i].description != nullptr) {
            EXPECT_EQ(entry["description"], expected[i].description);
        }
        fingerprints.insert(entry["fingerprint"].get<std::string>());
    }
    EXPECT_EQ(fingerprints.size(), entries.size()) << "GitLab shows findings of one print as one";
    EXPECT_EQ(Written(WriteGitlab, ReportData()), "[]\n");
}

TEST(Gitlab, FingerprintsHoldWhenNumbersAndLinesMove) {
    ReportData moved = TwinBudgetsReport();
    for (BudgetCheck& check : moved.budgets) {
        check.value += 1;
        check.source.line += 4;
    }
    const Json before = Json::parse(Written(WriteGitlab, TwinBudgetsReport()));
    const Json after = Json::parse(Written(WriteGitlab, moved));
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i]["fingerprint"], after[i]["fingerprint"]) << before[i].dump();
    // SARIF follows its results by the same prints.
    const Json sarif = Json::parse(Written(WriteSarif, TwinBudgetsReport()))["runs"][0]["results"];
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(sarif[i]["partialFingerprints"]["tolvaneFinding/v1"], before[i]["fingerprint"]);
}

TEST(Rdjson, DiagnosticsOnBudgetLinesAndWholeImages) {
    const Json result = Json::parse(Written(WriteRdjson, TwinBudgetsReport()));
    EXPECT_EQ(result["source"]["name"], "tolvane-report");
    const Json& diagnostics = result["diagnostics"];
    ASSERT_EQ(diagnostics.size(), 8u);
    EXPECT_EQ(diagnostics[0],
              Json::parse(R"({"message": "UI total: 116.2 KB > 100 KB, 16.2 KiB over",
        "location": {"path": "tolvane.toml", "range": {"start": {"line": 12}}},
        "severity": "ERROR", "code": {"value": "budget/total"}})"));
    EXPECT_EQ(diagnostics[2]["location"], Json::parse(R"({"path": "art/ui/wide.png"})"))
        << "an image is a whole file, which no line of a diff shows";
    EXPECT_EQ(diagnostics[4]["severity"], "WARNING");
    EXPECT_EQ(diagnostics[6]["location"], Json::parse(R"({"path": "art/hero.png"})"))
        << "a budget of the command line is on the largest image it counts";
    EXPECT_EQ(diagnostics[7]["code"]["value"], "unreadable");
    EXPECT_EQ(diagnostics[7]["severity"], "WARNING");
    EXPECT_EQ(Json::parse(Written(WriteRdjson, ReportData()))["diagnostics"], Json::array());
}

} // namespace
