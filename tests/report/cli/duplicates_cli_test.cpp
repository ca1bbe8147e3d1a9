// --duplicates: groups of identical files in every output that shows them, and nothing new
// in any output without it.

#include "report_fixture.h"
#include "sample_images.h"

#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

class DuplicatesOption : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/a.png", samples::Png(64, 64));
        tree.Write("art/ui/a.png", samples::Png(64, 64));
        tree.Write("other/copy.png", samples::Png(64, 64));
        tree.Write("art/b.png", samples::Png(32, 32));
        tree.Write("art/ui/b.png", samples::Png(32, 32));
        // As large as b.png, other bytes: no duplicate of it.
        std::string changed = samples::Png(32, 32);
        changed[changed.size() - 20] ^= 1;
        tree.Write("art/c.png", changed);
    }
};

TEST_F(DuplicatesOption, JsonListsEachGroupWithItsWasteLargestFirst) {
#ifndef _WIN32
    // A hard link is a second name of one file, shipped as a second copy.
    ASSERT_EQ(link((tree.Root() + "/art/b.png").c_str(), (tree.Root() + "/art/d.png").c_str()), 0);
#endif
    const ProgramResult result = Run({"-f", "json", "--duplicates", "art", "other"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const nlohmann::json report = nlohmann::json::parse(result.out);
    const double big = CoreKilobytes(64, 64, "texture");
    const double small = CoreKilobytes(32, 32, "texture");
    std::vector<std::string> smallPaths = {ReportPath("art", "b.png")};
#ifndef _WIN32
    smallPaths.push_back(ReportPath("art", "d.png"));
#endif
    smallPaths.push_back(ReportPath("art", "ui/b.png"));
    const nlohmann::json expected = {
        {{"paths",
          {ReportPath("art", "a.png"), ReportPath("art", "ui/a.png"),
           ReportPath("other", "copy.png")}},
         {"kilobytes_each", big},
         {"kilobytes_wasted", 2 * big}},
        {{"paths", smallPaths},
         {"kilobytes_each", small},
         {"kilobytes_wasted", static_cast<double>(smallPaths.size() - 1) * small}},
    };
    EXPECT_EQ(report["duplicates"], expected);
}

TEST_F(DuplicatesOption, OnlyWhenAskedAndShownInTheHumanFormats) {
    for (const char* format : {"table", "json", "markdown", "csv", "sarif"}) {
        const ProgramResult plain = Run({"-f", format, "art"});
        EXPECT_EQ(plain.out.find("uplicates"), std::string::npos) << format;
    }
    const ProgramResult table = Run({"--duplicates", "art"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("\nDuplicates:\n  2 copies of "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\n    " + ReportPath("art", "ui/b.png") + "\n"), std::string::npos);
    const ProgramResult none = Run({"--duplicates", "art/c.png", "other"});
    EXPECT_NE(none.out.find("\nDuplicates:\n  no two files have the same bytes\n"),
              std::string::npos)
        << none.out;
    const ProgramResult markdown = Run({"-f", "markdown", "--duplicates", "art"});
    EXPECT_NE(markdown.out.find("### Duplicates"), std::string::npos) << markdown.out;
    const ProgramResult help = Run({"--help"});
    EXPECT_NE(help.out.find("--duplicates"), std::string::npos);
}

} // namespace
