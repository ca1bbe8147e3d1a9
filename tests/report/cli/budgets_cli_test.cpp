// Budgets a build enforces: over only when strictly greater, one verdict line per exceeded
// limit, and the comparison with an earlier report.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// A fixture of four images whose sizes the tests work out for themselves with CoreKilobytes.
// Limits are then set 1 KB above or below the computed value, so a test holds even if the estimate
// per pixel changes.
class Budgets : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/ui/a.png", samples::Png(512, 512));     // 748 KB
        tree.Write("art/ui/b.png", samples::Png(100, 30));      // 8.56 KB
        // The folder's name begins with that of art/ui, to catch a folder budget that compares
        // names as mere prefixes.
        tree.Write("art/uix/c.png", samples::Png(1024, 1024));  // 2992 KB
        tree.Write("art/world/d.png", samples::Png(2000, 100)); // 570.7 KB
    }

    static double Kb(std::uint64_t width, std::uint64_t height) {
        return CoreKilobytes(width, height, "texture");
    }
    // Adds in path order, because tests compare the result exactly with the program's and doubles
    // added in another order may differ in the last bit. It is computed from fixed sizes, so it
    // still tells the old total after a test has changed the files.
    static double Total() { return Kb(512, 512) + Kb(100, 30) + Kb(1024, 1024) + Kb(2000, 100); }
    static double UiTotal() { return Kb(512, 512) + Kb(100, 30); }
};

TEST_F(Budgets, TotalOneKilobyteUnderPassesAndOneOverFails) {
    const double total = Total();
    const ProgramResult under = Run({"art", "--budget", Shortest(total + 1)});
    EXPECT_EQ(under.exitCode, 0);
    EXPECT_EQ(under.err, "");
    // The limit travels as text, so this case rests on Shortest giving digits that read back as
    // the very same double. CSV is asked for here and below so that the two outputs can be
    // compared.
    const ProgramResult equal = Run({"art", "--budget", Shortest(total), "-f", "csv"});
    EXPECT_EQ(equal.exitCode, 0) << "a budget is exceeded only when strictly greater";
    const ProgramResult over = Run({"art", "--budget", Shortest(total - 1), "-f", "csv"});
    EXPECT_EQ(over.exitCode, 1);
    // The limit as typed, the value to one decimal.
    EXPECT_EQ(over.err, "tolvane-report: budget exceeded: total " + OneDecimal(total) + " KB > " +
                            Shortest(total - 1) + " KB\n");
    EXPECT_EQ(over.out, equal.out) << "the report is written all the same";
}

TEST_F(Budgets, UnitsArePowersOf1024) {
    // The total is about 4319 KB: 4.3MB is 4403.2 KB, 4.2MiB 4300.8 KB.
    EXPECT_EQ(Run({"art", "--budget", "4.3MB"}).exitCode, 0);
    // Written in lower case on purpose: units are read whatever their case, and MiB means the same
    // as MB.
    EXPECT_EQ(Run({"art", "--budget", "4.2mib"}).exitCode, 1);
    // 0.01 GB is 10485.76 KB, more than twice the total.
    EXPECT_EQ(Run({"art", "--budget", "0.01gb"}).exitCode, 0);
}

TEST_F(Budgets, FolderBudgetCountsOnlyTheFolderItNames) {
    const double ui = UiTotal();
    // art/uix is not in art/ui; a trailing separator changes nothing.
    for (const std::string& folder :
         std::vector<std::string>{"art/ui", "art/ui/", ReportPath("art", "ui")}) {
        SCOPED_TRACE(folder);
        // art/ui holds about 756.6 KB, so the limit is about 757.6. With art/uix counted in, the
        // folder would come to some 3749 KB and this run would fail.
        EXPECT_EQ(Run({"art", "--folder-budget", folder + "=" + Shortest(ui + 1)}).exitCode, 0);
        const ProgramResult over = Run({"art", "--folder-budget", folder + "=" + Shortest(ui - 1)});
        EXPECT_EQ(over.exitCode, 1);
        // The folder is repeated as it was typed, trailing separator included, not in a tidied
        // form.
        EXPECT_EQ(over.err, "tolvane-report: budget exceeded: folder " + folder + " " +
                                OneDecimal(ui) + " KB > " + Shortest(ui - 1) + " KB\n");
    }
}

TEST_F(Budgets, EachExceededLimitGetsItsOwnLine) {
    // Of the four limits three are exceeded: the total, art/world with 570.7 KB over 570, and the
    // side of 2000 over 1999. art/uix stays within its 4 MB with 2992 KB.
    const ProgramResult result =
        Run({"art", "-f", "json", "--budget", "1", "--folder-budget", "art/world=570",
             "--folder-budget", "art/uix=4MB", "--max-side", "1999"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tolvane-report: budget exceeded: total " + OneDecimal(Total()) +
                              " KB > 1 KB\n"
                              "tolvane-report: budget exceeded: folder art/world " +
                              OneDecimal(Kb(2000, 100)) +
                              " KB > 570 KB\n"
                              "tolvane-report: budget exceeded: max-side 2000 px > 1999 px (" +
                              ReportPath("art", "world/d.png") + ")\n");
    const Json budgets = Json::parse(result.out)["budgets"];
    const Json commandLine = {{"from", "command line"}};
    // Builds the JSON of one limit; severity and origin are the same for all four, since each was
    // typed on the command line.
    const auto entry = [&](const char* name, const char* measure, double limit, double value,
                           bool over) {
        return Json{{"name", name},        {"measure", measure},
                    {"severity", "error"}, {"stated_at", commandLine},
                    {"limit", limit},      {"value", value},
                    {"over", over}};
    };
    // The report lists every limit in the order given, also the one that was kept, about which the
    // error stream is silent. 4MB appears as 4096, so sizes are in KB here, while max-side is in
    // pixels.
    const Json expected = {
        entry("total", "total", 1, Total(), true),
        entry("art/world", "folder", 570, Kb(2000, 100), true),
        entry("art/uix", "folder", 4096, Kb(1024, 1024), false),
        entry("max-side", "max-side", 1999, 2000, true),
    };
    EXPECT_EQ(budgets, expected);
    EXPECT_EQ(Run({"art", "--max-side", "2000"}).exitCode, 0);
}

TEST_F(Budgets, BaselineListsAddedRemovedAndChangedFiles) {
    // Any earlier JSON report serves as a baseline. It is stored outside art, so the runs over art
    // do not come across it.
    tree.Write("before.json", Run({"art", "-f", "json"}).out);
    const double before = Total();

    tree.Remove("art/world/d.png");
    tree.Write("art/world/new.png", samples::Png(16, 16));
    tree.Write("art/ui/b.png", samples::Png(100, 40));
    // Added in path order, as the report adds.
    const double after = Kb(512, 512) + Kb(100, 40) + Kb(1024, 1024) + Kb(16, 16);

    const ProgramResult result = Run({"art", "-f", "json", "--baseline", "before.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Json baseline = Json::parse(result.out)["baseline"];
    EXPECT_EQ(baseline["total_before"].get<double>(), before);
    EXPECT_EQ(baseline["total_after"].get<double>(), after);
    // Expected as one subtraction of the two totals, as summing up the differences of single files
    // could round otherwise.
    EXPECT_EQ(baseline["change"].get<double>(), after - before);
    const Json added = {{{"path", ReportPath("art", "world/new.png")}, {"after", Kb(16, 16)}}};
    EXPECT_EQ(baseline["added"], added);
    // Stops the test if the list is empty, as the next lines read its first element.
    ASSERT_EQ(baseline["removed"].size(), 1u);
    EXPECT_EQ(baseline["removed"][0]["path"], ReportPath("art", "world/d.png"));
    EXPECT_GT(baseline["removed"][0]["before"].get<double>(), 0);
    const Json changed = {
        {{"path", ReportPath("art", "ui/b.png")}, {"before", Kb(100, 30)}, {"after", Kb(100, 40)}}};
    EXPECT_EQ(baseline["changed"], changed);

    // The table tells the same.
    const std::string table = Run({"art", "--baseline", "before.json"}).out;
    // The spaces after each word belong to the format: they pad it so that the paths line up in
    // one column.
    EXPECT_NE(table.find("added    " + ReportPath("art", "world/new.png")), std::string::npos)
        << table;
    EXPECT_NE(table.find("removed  " + ReportPath("art", "world/d.png")), std::string::npos);
    EXPECT_NE(table.find("changed  " + ReportPath("art", "ui/b.png")), std::string::npos);
}

TEST_F(Budgets, GrowthLimitIsMeasuredFromTheBaseline) {
    tree.Write("before.json", Run({"art", "-f", "json"}).out);
    tree.Write("art/more.png", samples::Png(256, 256)); // 187 KB more
    // more.png comes first in the sum because art/more.png sorts before art/ui, and the total must
    // match the program's to the last bit.
    const double after = Kb(256, 256) + Kb(512, 512) + Kb(100, 30) + Kb(1024, 1024) + Kb(2000, 100);
    const double growth = after - Total();
    // The growth is about 187 KB, so a limit of 188 passes and one of 186 fails. What the whole
    // folder weighs, over 4000 KB, plays no part.
    EXPECT_EQ(
        Run({"art", "--baseline", "before.json", "--max-growth", Shortest(growth + 1)}).exitCode,
        0);
    const ProgramResult over =
        Run({"art", "--baseline", "before.json", "--max-growth", Shortest(growth - 1)});
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_EQ(over.err, "tolvane-report: budget exceeded: growth " + OneDecimal(growth) + " KB > " +
                            Shortest(growth - 1) + " KB\n");
}

TEST_F(Budgets, LargeDocumentAloneInAFolderCountsAgainstTheBudget) {
    // A PSB, the large document variant: version 2 where a PSD has 1.
    std::string psb = samples::Psd(2048, 1024);
    // The version is a two-byte big-endian number after the four-byte signature, so its low byte
    // is at index 5.
    psb[5] = 2;
    tree.Write("docs/poster.psb", psb);
    const ProgramResult result = Run({"docs", "--budget", "1MB"});
    EXPECT_EQ(result.exitCode, 1) << result.out;
    // The value in the unit of the limit, which is shown as typed.
    EXPECT_EQ(result.err, "tolvane-report: budget exceeded: total " +
                              OneDecimal(Kb(2048, 1024) / 1024) + " MB > 1MB\n");
}

TEST_F(Budgets, BaselineThatIsNoReportIsAUsageError) {
    tree.Write("notes.json", "{\"files\": 3}");
    tree.Write("text.json", "not json");
    // Three ways to fail: JSON whose "files" is a number and not a list, text that is no JSON, and
    // a file that does not exist.
    for (const char* file : {"notes.json", "text.json", "missing.json"}) {
        const ProgramResult result = Run({"art", "--baseline", file});
        EXPECT_EQ(result.exitCode, 2) << file;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind(std::string("tolvane-report: --baseline: "), 0), 0u)
            << result.err;
        // The first newline is also the last character, so the message is exactly one line,
        // whatever its wording.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

TEST_F(Budgets, RunOverASubfolderComparesTheBaselinePartItCovers) {
    tree.Write("before.json", Run({"art", "-f", "json"}).out);
    tree.Write("art/ui/new.png", samples::Png(256, 256));
    const double grown = Kb(256, 256);
    // The baseline covers all of art and the run just art/ui. The new image adds 187 KB there, one
    // more than the limit allows; compared with the whole baseline, the missing folders would
    // outweigh it and the run would pass.
    const ProgramResult result = Run({ReportPath("art", "ui"), "-f", "json", "--baseline",
                                      "before.json", "--max-growth", Shortest(grown - 1)});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const Json baseline = Json::parse(result.out)["baseline"];
    // Nothing outside art/ui is removed, and the growth is that of art/ui.
    EXPECT_EQ(baseline["removed"], Json::array());
    // The part of the old total that lies in art/ui, so the limit on growth has like to compare
    // with like.
    EXPECT_EQ(baseline["total_before"].get<double>(), UiTotal());
    EXPECT_EQ(baseline["change"].get<double>(), grown);
    EXPECT_EQ(baseline["covered"], Json::array({ReportPath("art", "ui")}));
    // A run over all the baseline holds says nothing of it.
    const ProgramResult whole = Run({"art", "-f", "json", "--baseline", "before.json"});
    // The key is left out altogether rather than written as an empty list, so its presence alone
    // tells that the comparison was partial.
    EXPECT_FALSE(Json::parse(whole.out)["baseline"].contains("covered")) << whole.out;
    // The table says which part was compared.
    const std::string table = Run({ReportPath("art", "ui"), "--baseline", "before.json"}).out;
    EXPECT_NE(table.find("Since the baseline, its files in " + ReportPath("art", "ui") + " only:"),
              std::string::npos)
        << table;
}

#ifndef _WIN32
// Left out on Windows, where file names are not free sequences of bytes and such a name could not
// be made.
TEST_F(Budgets, FolderBudgetOfANameThatIsNotUtf8CountsItsFiles) {
    // Byte 0xE9 alone is no UTF-8: the report shows U+FFFD, the budget counts the folder.
    const std::string folder = std::string("art/caf") + '\xE9';
    tree.Write(folder + "/a.png", samples::Png(512, 512));
    // The limit is 1 KB below the folder's size, so exit code 1 proves that the file was counted.
    // Matching by the name as displayed, with its replacement character, would find no file and
    // pass with a value of 0.
    const ProgramResult result =
        Run({"art", "-f", "json", "--folder-budget", folder + "=" + Shortest(Kb(512, 512) - 1)});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(Json::parse(result.out)["budgets"][0]["value"].get<double>(), Kb(512, 512));
}
#endif

} // namespace
