// Every format's whole output for one report made by hand, compared byte for byte with the
// files in tests/report/golden/: a change of any output shows as a reviewed diff there.
//
// To accept the outputs as they now are, run the suite with TOLVANE_UPDATE_GOLDEN=1:
//   TOLVANE_UPDATE_GOLDEN=1 build/native/tests/report/report_unit_tests --gtest_filter='Golden*'
// then review `git diff tests/report/golden/`.

#include "report/output/formats.h"
#include "report/text/number_format.h"

#include "tolvane_version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

FileRow Image(const std::string& path, ImageFormat format, std::uint64_t width,
              std::uint64_t height, Kind kind, double kilobytes) {
    FileRow row;
    row.path = path;
    row.info.format = format;
    row.info.width = width;
    row.info.height = height;
    row.kind = kind;
    row.fileBytes = 1000 + width;
    row.kilobytes = kilobytes;
    const std::string shown = ShownText(kilobytes);
    shown.copy(row.shown, sizeof row.shown - 1);
    return row;
}

BudgetCheck Check(BudgetCheck::Measure measure, const std::string& name, double value, double limit,
                  Severity severity, SourceLine source) {
    BudgetCheck check;
    check.measure = measure;
    check.name = name;
    check.severity = severity;
    check.source = std::move(source);
    check.value = value;
    check.limit = limit;
    check.over = value > limit;
    return check;
}

BudgetCheck MaxSide(const std::string& name, std::uint64_t limit, std::uint64_t widest,
                    const std::string& widestPath, std::vector<FileOverSide> over,
                    SourceLine source) {
    BudgetCheck check;
    check.measure = BudgetCheck::Measure::kMaxSide;
    check.name = name;
    check.source = std::move(source);
    check.limitPixels = limit;
    check.valuePixels = widest;
    check.widestPath = widestPath;
    check.filesOverSide = std::move(over);
    check.over = !check.filesOverSide.empty();
    return check;
}

// Rows of each kind, one unreadable, every measure of budget over and under, from the
// budget file and the command line, a baseline with every kind of change, both checks of
// [checks] with something found, and an [[allow]].
ReportData GoldenReport() {
    ReportData data;
    data.rows = {
        Image("art/hero.png", ImageFormat::kPng, 4096, 4096, Kind::kTexture, 87381.3359375),
        Image("art/models/rock.dds", ImageFormat::kDds, 1024, 1024, Kind::kOldModel, 5461.25),
        Image("art/models/tree.ktx2", ImageFormat::kKtx2, 500, 512, Kind::kNewModel, 341.5),
        Image("art/ui/a,b copy.png", ImageFormat::kPng, 256, 64, Kind::kSprite, 64),
        Image("art/ui/a,b.png", ImageFormat::kPng, 256, 64, Kind::kSprite, 64),
        Image("art/ui/wide.png", ImageFormat::kPng, 3000, 10, Kind::kSprite, 117.1875),
    };
    FileRow broken;
    broken.path = "art/broken.png";
    broken.error = "truncated PNG header";
    data.rows.push_back(broken);
    data.skipped = 2;
    data.excluded = 1;
    data.totals = AddUp(data.rows);
    const SourceLine file1{"tolvane.toml", 12};
    const SourceLine file2{"tolvane.toml", 20};
    using Measure = BudgetCheck::Measure;
    data.budgets = {
        Check(Measure::kTotal, "UI", 181.1875, 100, Severity::kError, file1),
        Check(Measure::kTotal, "All art", 93365.2734375, 200000, Severity::kError, file2),
        Check(Measure::kTotal, "total", 93365.2734375, 90000, Severity::kWarning, {}),
        Check(Measure::kFolder, "art/models", 5802.75, 5000, Severity::kError, {}),
        Check(Measure::kFolder, "art/ui", 181.1875, 512, Severity::kError, {}),
        MaxSide("UI", 2048, 3000, "art/ui/wide.png", {{"art/ui/wide.png", 3000}}, file1),
        MaxSide("max-side", 8192, 4096, "art/hero.png", {}, {}),
        Check(Measure::kGrowth, "growth", 400, 1000, Severity::kError, {}),
    };
    // The largest file each counts, where one stated in no file points.
    for (BudgetCheck& check : data.budgets)
        check.largestPath = check.name == "art/models" ? "art/models/rock.dds" : "art/hero.png";
    BudgetCheck growth =
        Check(Measure::kGrowth, "Art", 2000, 1000, Severity::kError, {"tolvane.toml", 30});
    growth.limitPercent = 5;
    data.budgets.push_back(growth);
    // What the budgets' files weighed in the baseline.
    const double before[] = {181.1875, 91365.2734375, 91365.2734375, 3800, 181.1875, 0,
                             0,        91365.2734375, 20000};
    for (std::size_t i = 0; i < data.budgets.size(); ++i) {
        if (data.budgets[i].measure != Measure::kMaxSide)
            data.budgets[i].before = before[i];
    }
    BaselineComparison baseline;
    baseline.totalBefore = 91365.2734375;
    baseline.totalAfter = 93365.2734375;
    baseline.change = 2000;
    baseline.added = {{"art/models/tree.ktx2", 1365.3333333333333}};
    baseline.removed = {{"art/old.png", 64}};
    baseline.changed = {{"art/models/rock.dds", 3800, 5461.25}};
    baseline.unreadable = {"art/broken.png"};
    data.baseline = baseline;
    data.checks.npot = CheckSetting{Severity::kWarning, {"tolvane.toml", 40}};
    data.checks.duplicates = CheckSetting{Severity::kError, {"tolvane.toml", 41}};
    data.duplicates = {{{"art/ui/a,b copy.png", "art/ui/a,b.png"}, 64, 64}};
    // The command line's total, allowed: shown with its reason, left out of the annotations.
    Allow total;
    total.finding = "total";
    total.reason = "a new level; cut before the release";
    total.source = {"tolvane.toml", 42};
    data.allows = {total};
    return data;
}

std::string Written(OutputFormat format) {
    std::string text;
    TextOutput out([&](std::string_view chunk) {
        text += chunk;
        return true;
    });
    WriteFormat(format, GoldenReport(), out);
    EXPECT_TRUE(out.Finish());
    // The version moves with every commit.
    for (std::size_t at; (at = text.find(TOLVANE_VERSION)) != std::string::npos;)
        text.replace(at, std::string_view(TOLVANE_VERSION).size(), "VERSION");
    return text;
}

std::string GoldenPath(const std::string& name) {
    return std::string(TOLVANE_GOLDEN_DIR) + "/" + name;
}

TEST(Golden, EachFormatWritesItsGoldenFileByteForByte) {
    const struct {
        OutputFormat format;
        const char* file;
    } formats[] = {
        {OutputFormat::kTable, "report.txt"},   {OutputFormat::kCsv, "report.csv"},
        {OutputFormat::kJson, "report.json"},   {OutputFormat::kGithub, "report.github"},
        {OutputFormat::kMarkdown, "report.md"}, {OutputFormat::kJunit, "report.xml"},
        {OutputFormat::kSarif, "report.sarif"}, {OutputFormat::kGitlab, "report.gitlab"},
        {OutputFormat::kAzure, "report.azure"}, {OutputFormat::kRdjson, "report.rdjson"},
    };
    const char* update = std::getenv("TOLVANE_UPDATE_GOLDEN");
    for (const auto& format : formats) {
        SCOPED_TRACE(format.file);
        const std::string written = Written(format.format);
        if (update != nullptr && std::string_view(update) == "1") {
            std::ofstream(GoldenPath(format.file), std::ios::binary) << written;
            continue;
        }
        std::ifstream golden(GoldenPath(format.file), std::ios::binary);
        ASSERT_TRUE(golden) << "no golden file; run with TOLVANE_UPDATE_GOLDEN=1";
        std::ostringstream expected;
        expected << golden.rdbuf();
        EXPECT_EQ(written, expected.str());
    }
}

} // namespace
