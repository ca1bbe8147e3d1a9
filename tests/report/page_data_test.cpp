// The HTML page's data: text that cannot end its script element, and the compact tables a
// file's path and estimate are split into.

#include "report/output/page/page_data.h"

#include "report/text/number_format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace {

using Json = nlohmann::json;

TEST(ScriptSafeJsonString, NothingInItCanEndTheScriptElement) {
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        {"art/a.png", "\"art/a.png\""},
        {"</script><!--x-->", "\"\\u003c/script\\u003e\\u003c!--x--\\u003e\""},
        {"a&b", "\"a\\u0026b\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"tab\tline\n", "\"tab\\u0009line\\u000a\""},
        {"\xE2\x80\xA8|\xE2\x80\xA9", "\"\\u2028|\\u2029\""},
        {"\xE2\x80\xA7", "\"\xE2\x80\xA7\""}, // the character before them stays as it is
        {"\xC3\xA4rger", "\"\xC3\xA4rger\""},
        {"a\xFF", "\"a\xEF\xBF\xBD\""}, // not UTF-8: U+FFFD
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptSafeJsonString(c.text), c.json) << c.text;
        // Escaping must lose nothing, so parsing has to give the input back. The one exception is
        // the case with the byte FF, which is not UTF-8 and comes back as U+FFFD. strcmp picks
        // that case out by its contents, so changing its text in the table means changing it here
        // as well.
        EXPECT_EQ(Json::parse(ScriptSafeJsonString(c.text)).get<std::string>(),
                  std::strcmp(c.text, "a\xFF") == 0 ? "a\xEF\xBF\xBD" : c.text);
    }
}

// Sets both the number and its shown text, because the page data depends on whether the two agree.
// Tests that need other dimensions change the row afterwards.
FileRow Row(const char* path, double kilobytes) {
    FileRow row;
    row.path = path;
    row.info.format = ImageFormat::kPng;
    row.info.width = 16;
    row.info.height = 16;
    row.kilobytes = kilobytes;
    std::strcpy(row.shown, ShownText(kilobytes).c_str());
    return row;
}

// Collects the chunks into one string and reads it only after Finish has succeeded. Json::parse
// throws on malformed input, so each test that goes through here also checks that the output is
// valid JSON.
Json PageData(const ReportData& data) {
    std::string written;
    TextOutput out([&](std::string_view chunk) {
        written += chunk;
        return true;
    });
    WritePageData(data, out);
    EXPECT_TRUE(out.Finish());
    return Json::parse(written);
}

TEST(PageData, FoldersAreATableEachFileNamesByIndex) {
    ReportData data;
    for (const char* path :
         {"art/ui/a.png", "art/b.png", "/abs/x/c.png", "d.png", "./e.png", "art/ui/icons/f.png"})
        data.rows.push_back(Row(path, 1));
    const Json page = PageData(data);
    // An entry is the index of its parent and its own name, with -1 for no parent. "art/ui/a.png"
    // adds art as 0 and ui as 1 below it, "art/b.png" reuses 0, and the last path adds only icons
    // below 1. The leading slash stays with the first name, as in "/abs", which keeps absolute
    // paths apart from relative ones.
    EXPECT_EQ(page["folders"], Json::parse(R"([[-1,"art"],[0,"ui"],[-1,"/abs"],[2,"x"],
                                               [-1,"."],[1,"icons"]])"));
    std::vector<std::pair<int, std::string>> files;
    // Only the first two members matter here, the folder's index and the file's name. "d.png" has
    // no folder and so gets -1, whereas "./e.png" gets an entry named ".".
    for (const Json& file : page["files"])
        files.emplace_back(file[0].get<int>(), file[1].get<std::string>());
    EXPECT_EQ(
        files,
        (std::vector<std::pair<int, std::string>>{
            {1, "a.png"}, {0, "b.png"}, {3, "c.png"}, {-1, "d.png"}, {4, "e.png"}, {5, "f.png"}}));
}

// The summary names the profile the rows are capped by; with none, the page says nothing of it.
TEST(PageData, NamesTheProfileOnlyWhenOneCapsTheRows) {
    ReportData data;
    data.rows.push_back(Row("a.png", 1));
    EXPECT_FALSE(PageData(data).contains("profile"));
    data.profile = "<b>mobile";
    // The comparison is made on the parsed value, so it shows that the name arrives whole, not how
    // its brackets were written.
    EXPECT_EQ(PageData(data)["profile"], "<b>mobile");
}

TEST(PageData, ExactKilobytesOnlyWhereTheShownTextDiffers) {
    ReportData data;
    data.rows.push_back(Row("a.png", 187));
    // Six decimals drop the final 0.000000015625, so the text alone can't give back the number.
    data.rows.push_back(Row("b.png", 2140.045166015625)); // shown as "2140.045166"
    const Json page = PageData(data);
    // The page reads a file's members by these names, in this order.
    EXPECT_EQ(page["fields"], Json::parse(R"(["folder","name","format","width","height","kind",
                                                "shown","fileBytes","notes","kilobytes"])"));
    // "187." reads back as exactly 187, so the row ends after nine members. The tenth, kilobytes,
    // can be left out only because it comes last; a field added after it would shift position
    // between rows.
    EXPECT_EQ(page["files"][0], Json::parse(R"([-1,"a.png",0,16,16,0,"187.",0,0])"));
    EXPECT_EQ(page["files"][1],
              Json::parse(R"([-1,"b.png",0,16,16,0,"2140.045166",0,0,2140.045166015625])"));
}

TEST(PageData, EachMaxSideBudgetListsTheFilesItFoundOver) {
    ReportData data;
    for (const char* path : {"a/wide.png", "a/small.png", "b/mid.png"})
        data.rows.push_back(Row(path, 1));
    BudgetCheck inA, inB, total;
    inA.measure = inB.measure = BudgetCheck::Measure::kMaxSide;
    inA.filesOverSide = {{"a/wide.png", 128}};
    inB.filesOverSide = {{"a/wide.png", 128}, {"b/mid.png", 512}};
    // The budget in the middle has no max-side measure, so it must come out without the key rather
    // than with an empty list. The numbers are positions in the files table: wide.png is 0 and
    // mid.png is 2. A file may be listed by more than one budget.
    data.budgets = {inA, total, inB};
    const Json budgets = PageData(data)["budgets"];
    EXPECT_EQ(budgets[0]["filesOver"], Json::parse("[0]"));
    EXPECT_FALSE(budgets[1].contains("filesOver"));
    EXPECT_EQ(budgets[2]["filesOver"], Json::parse("[0,2]"));
}

// A file a check finds is marked like one over a max-side; one an [[allow]] accepts is
// not, and gets the reason as a note instead.
TEST(PageData, ChecksMarkTheirFilesAndAllowedFindingsBecomeNotes) {
    ReportData data;
    data.currentFolder = "/game";
    for (const char* path : {"a/npot.png", "a/wide.png", "b/copy.png", "b/wide.png"})
        data.rows.push_back(Row(path, 1));
    // Makes rows 0 and 2 measure 3 by 16, so one file below a/ and one below b/ fail the power of
    // two check.
    data.rows[0].info.width = 3;
    data.rows[2].info.width = 3;
    BudgetCheck side;
    side.name = "max-side";
    side.measure = BudgetCheck::Measure::kMaxSide;
    side.over = true;
    side.filesOverSide = {{"a/wide.png", 128}, {"b/wide.png", 128}};
    data.budgets = {side};
    data.checks.npot = CheckSetting{Severity::kWarning, {"tolvane.toml", 1}};
    data.checks.duplicates = CheckSetting{Severity::kError, {"tolvane.toml", 2}};
    data.duplicates = {{{"a/npot.png", "b/copy.png"}, 1, 1}};
    Allow wide;
    wide.path = *Pattern::Compile("a/**").pattern;
    wide.folder = "/game";
    wide.finding = "max-side";
    wide.reason = "streamed";
    // The copy shares the pattern and folder, so both entries cover the files below a/ and differ
    // only in the finding they accept and the reason.
    Allow npot = wide;
    npot.finding = "check/npot";
    npot.reason = "UI";
    data.allows = {wide, npot};
    const Json page = PageData(data);
    // Both wide files are over the side, but a/wide.png is allowed, which leaves only row 3.
    EXPECT_EQ(page["budgets"][0]["filesOver"], Json::parse("[3]"));
    // Row 0 is allowed for npot and so only row 2 is marked for it. No entry allows duplicates, so
    // both copies are marked, each naming the other. The warning's text ends in its severity; the
    // error's text does not.
    EXPECT_EQ(page["checks"], Json::parse(R"j([[2,"not a power of two ([checks] npot) (warning)"],
        [0,"identical to b/copy.png"],[2,"identical to a/npot.png"]])j"));
    EXPECT_EQ(page["allowed"],
              Json::parse(R"([[1,"allowed max-side: streamed"],[0,"allowed check/npot: UI"]])"));
}

TEST(PageData, ABudgetNamesTheFolderItCountsWholeByIndex) {
    ReportData data;
    for (const char* path : {"art/a.png", "art/ui/b.png"})
        data.rows.push_back(Row(path, 1));
    BudgetCheck ui, gone, total;
    ui.folder = "art/ui";
    gone.folder = "sounds";
    // Folder art/ui has index 1, after its parent art. No file lies in "sounds", so there is no
    // index to give and the key is left out, just as for the budget without a folder.
    data.budgets = {ui, gone, total};
    const Json page = PageData(data);
    EXPECT_EQ(page["folders"][1], Json::parse(R"([0,"ui"])"));
    EXPECT_EQ(page["budgets"][0]["folder"], 1);
    EXPECT_FALSE(page["budgets"][1].contains("folder"));
    EXPECT_FALSE(page["budgets"][2].contains("folder"));
}

TEST(PageData, AComparisonWithACommitNamesIt) {
    ReportData data;
    data.rows.push_back(Row("art/a.png", 2));
    data.rows.push_back(Row("art/b.png", 3));
    BaselineComparison comparison;
    comparison.totalBefore = 4;
    comparison.totalAfter = 5;
    comparison.change = 1;
    comparison.added = {{"art/b.png", 3}};
    comparison.removed = {{"art/gone.png", 2}};
    data.baseline = comparison;
    EXPECT_FALSE(PageData(data)["baseline"].contains("base"));

    for (const bool mergeBase : {true, false}) {
        data.baseline->base = BaseCommit{"</script>", std::string(40, 'a'), mergeBase};
        const Json baseline = PageData(data)["baseline"];
        // An added file still has a row, so its index is enough. A removed one has none and must
        // carry its own path and size.
        EXPECT_EQ(baseline["added"], Json::parse("[1]"));
        EXPECT_EQ(baseline["removed"], Json::parse(R"([["art/gone.png",2]])"));
        EXPECT_EQ(baseline["base"], (Json{{"ref", "</script>"},
                                          {"commit", std::string(40, 'a')},
                                          {"mergeBase", mergeBase}}));
    }
}

} // namespace

TEST(PageData, WhatIfAndDuplicatesCarryTheTextsOfTheOtherOutputsInTheirOrder) {
    ReportData data;
    data.rows.push_back(Row("art/a.png", 2));
    Json page = PageData(data);
    EXPECT_FALSE(page.contains("whatIf"));
    EXPECT_FALSE(page.contains("duplicates"));

    WhatIf whatIf;
    whatIf.maxSide = 64;
    // Sizes are in KiB and each triple reads before, after, saving: 4096 to 1024 saves 3072, shown
    // as "3.0 MiB", and 0.5 to 0.25 is shown as "512 B" and "256 B".
    whatIf.folders = {{"art/</script><b>", {4096, 1024}}, {"art", {0.5, 0.25}}};
    whatIf.total = {4096.5, 1024.25};
    data.whatIf = whatIf;
    // The first group's paths are deliberately out of alphabetical order, and the page must keep
    // them as given.
    data.duplicates = std::vector<DuplicateGroup>{{{"b/x.png", "a/<b>.png"}, 1536, 3072},
                                                  {{"c.png", "d.png"}, 1, 1}};
    page = PageData(data);
    EXPECT_EQ(page["whatIf"], Json::parse(R"({"maxSide":64,
        "folders":[["art/</script><b>","4.0 MiB","1.0 MiB","3.0 MiB"],["art","512 B","256 B","256 B"]],
        "total":["4.0 MiB","1.0 MiB","3.0 MiB"]})"));
    EXPECT_EQ(page["duplicates"], Json::parse(R"([[["b/x.png","a/<b>.png"],"1.5 MiB","3.0 MiB"],
                                                   [["c.png","d.png"],"1.0 KiB","1.0 KiB"]])"));
    EXPECT_EQ(page["whatIf"]["total"][2], ReadableSize(whatIf.total.Saving()));
}
