// [checks] of the budget file: npot and duplicates as findings of their own, their severity
// deciding the exit status, and what --explain says of npot.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

class Checks : public ReportTest {
protected:
    void WriteConfig(const std::string& npot, const std::string& duplicates) const {
        tree.Write("tolvane.toml", "paths = [\"art\"]\n"
                                   "[[rule]]\npath = \"art/sprite/**\"\nkind = \"sprite\"\n"
                                   "[[rule]]\npath = \"art/old/**\"\nkind = \"old-model\"\n"
                                   "[[rule]]\npath = \"art/new/**\"\nkind = \"new-model\"\n"
                                   "[checks]\nnpot = \"" +
                                       npot + "\"\nduplicates = \"" + duplicates + "\"\n");
    }

    // The "checks" member of the JSON report.
    Json RunChecks(int expectedExit, std::string* err = nullptr) const {
        const ProgramResult result = RunFinding({"-f", "json"});
        EXPECT_EQ(result.exitCode, expectedExit) << result.err;
        if (err != nullptr)
            *err = result.err;
        return Json::parse(result.out)["checks"];
    }
};

TEST_F(Checks, NpotFindsEveryKindButSpriteWithASideNotAPowerOfTwo) {
    const struct {
        const char* path;
        std::uint32_t width;
        std::uint32_t height;
        bool found;
    } cases[] = {
        {"art/a.png", 3, 4, true},
        {"art/b.png", 1, 16, false},
        {"art/c.png", 4096, 2048, false},
        {"art/d.png", 4, 3, true},
        {"art/sprite/s.png", 3, 3, false},
        {"art/old/o.png", 5, 8, true},
        {"art/new/n.png", 8, 6, true},
        {"art/new/p.png", 1, 1, false},
        {"art/sprite/t.png", 1000, 1, false},
    };
    for (const auto& c : cases)
        tree.Write(c.path, samples::Png(c.width, c.height));
    tree.Write("art/broken.png", "\x89PNG"); // not read: not checked
    WriteConfig("warning", "warning");
    std::string err;
    const Json checks = RunChecks(3, &err); // the unreadable file's status
    Json expected = Json::array();
    for (const auto& c : cases) {
        if (c.found)
            expected.push_back({{"rule", "check/npot"},
                                {"severity", "warning"},
                                {"path", ReportPath("art", std::string(c.path).substr(4))},
                                {"width", c.width},
                                {"height", c.height}});
    }
    std::sort(expected.begin(), expected.end(),
              [](const Json& a, const Json& b) { return a["path"] < b["path"]; });
    EXPECT_EQ(checks, expected);
    EXPECT_NE(err.find("tolvane.toml:12: [checks] npot: 4 images are not a power of two "
                       "(warning)\n"),
              std::string::npos)
        << err;
}

TEST_F(Checks, ErrorFailsTheRunAndWarningKeepsItsStatus) {
    const std::string copy = samples::Png(64, 64);
    tree.Write("art/a.png", copy);
    tree.Write("art/b/a.png", copy);
    tree.Write("art/c.png", copy);
    // As large as the copies, other bytes: no duplicate of them.
    std::string other = copy;
    other[other.size() - 20] ^= 1;
    tree.Write("art/d.png", other);
    tree.Write("art/e.png", samples::Png(48, 64));
    const double each = CoreKilobytes(64, 64, "texture");
    const struct {
        const char* npot;
        const char* duplicates;
        int exit;
    } cases[] = {
        {"warning", "warning", 0},
        {"error", "warning", 1},
        {"warning", "error", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.npot) + " " + c.duplicates);
        WriteConfig(c.npot, c.duplicates);
        const Json checks = RunChecks(c.exit);
        ASSERT_EQ(checks.size(), 2u) << checks.dump();
        EXPECT_EQ(checks[0]["rule"], "check/npot");
        EXPECT_EQ(checks[0]["severity"], c.npot);
        const Json duplicate = {
            {"rule", "check/duplicate"},
            {"severity", c.duplicates},
            {"path", ReportPath("art", "a.png")},
            {"copies", {ReportPath("art", "b/a.png"), ReportPath("art", "c.png")}},
            {"kilobytes_wasted", 2 * each}};
        EXPECT_EQ(checks[1], duplicate);
    }
}

TEST_F(Checks, EachCiFormatReportsTheFindingsAtTheirSeverity) {
    const std::string copy = samples::Png(64, 64);
    tree.Write("art/a.png", copy);
    tree.Write("art/b.png", copy);
    tree.Write("art/e.png", samples::Png(48, 64));
    WriteConfig("warning", "error");
    const ProgramResult github = RunFinding({"-f", "github"});
    EXPECT_EQ(github.exitCode, 1) << github.err;
    // CI tools read paths with '/' on every platform.
    const std::string a = "art/a.png";
    const std::string e = "art/e.png";
    EXPECT_EQ(github.out, "::error file=" + a + ",title=Duplicate image::" + a +
                              ": 2 identical files, " +
                              OneDecimal(CoreKilobytes(64, 64, "texture")) +
                              " KiB wasted; the others: art/b.png\n::warning file=" + e +
                              ",title=Image not a power of two::" + e +
                              ": 48 x 64 px, not a power of two ([checks] npot)\n");
    const Json gitlab = Json::parse(RunFinding({"-f", "gitlab"}).out);
    ASSERT_EQ(gitlab.size(), 2u);
    EXPECT_EQ(gitlab[0]["check_name"], "check/npot");
    EXPECT_EQ(gitlab[0]["severity"], "minor");
    EXPECT_EQ(gitlab[1]["check_name"], "check/duplicate");
    EXPECT_EQ(gitlab[1]["severity"], "major");
}

TEST_F(Checks, ExplainSaysWhetherAFileIsAPowerOfTwo) {
    tree.Write("art/a.png", samples::Png(48, 64));
    tree.Write("art/b.png", samples::Png(64, 64));
    tree.Write("art/sprite/s.png", samples::Png(48, 64));
    WriteConfig("error", "warning");
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"art/a.png", "  not a power of two: 48 x 64 px, found by [checks] npot at "
                      "tolvane.toml:12 (error)\n"},
        {"art/b.png", "  passes [checks] npot at tolvane.toml:12: 64 x 64 px, powers of two\n"},
        {"art/sprite/s.png", "  not checked by [checks] npot at tolvane.toml:12: sprites are "
                             "not\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = RunFinding({"--explain", c.path});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.line), std::string::npos) << result.out;
    }
}

} // namespace
