// Paths as the report writes them, and which files a walk takes: files named directly,
// the format from the bytes, a file reached twice, links.

#include "report_fixture.h"
#include "sample_images.h"

#include "imagesize/image_formats.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string_view>

namespace {

using Json = nlohmann::json;

class Paths : public ReportTest {
protected:
    void SetUp() override {
        tree.Write("art/a.png", samples::Png(64, 64));
        tree.Write("art/ui/b.png", samples::Png(32, 16));
    }

    std::vector<std::string> PathsOf(const std::vector<std::string>& arguments) const {
        std::vector<std::string> paths;
        for (const CsvRecord& row : RunCsv(arguments))
            paths.push_back(row[Column("path")]);
        return paths;
    }
};

TEST_F(Paths, ThePathAsTypedThenThePathBelowWithoutDoubledSeparators) {
    const std::vector<std::string> plain = {ReportPath("art", "a.png"),
                                            ReportPath("art", "ui/b.png")};
    EXPECT_EQ(PathsOf({"art"}), plain);
    EXPECT_EQ(PathsOf({"art/"}),
              (std::vector<std::string>{"art/a.png", ReportPath("art/", "ui/b.png")}));
    EXPECT_EQ(PathsOf({"./art"}), (std::vector<std::string>{ReportPath("./art", "a.png"),
                                                            ReportPath("./art", "ui/b.png")}));
    EXPECT_EQ(PathsOf({"art/ui/../ui"}),
              (std::vector<std::string>{ReportPath("art/ui/../ui", "b.png")}));
#ifdef _WIN32
    EXPECT_EQ(PathsOf({"art\\"}), (std::vector<std::string>{"art\\a.png", "art\\ui\\b.png"}));
#endif
    // An absolute PATH stays as typed too.
    const std::string root = tree.Root();
    const std::vector<std::string> absolute = PathsOf({root + "/art"});
    ASSERT_EQ(absolute.size(), 2u);
    EXPECT_EQ(absolute[0], ReportPath(root + "/art", "a.png"));
}

TEST_F(Paths, FileNamedAsAPathIsAlwaysTakenAndReadByItsBytes) {
    // A PNG named .dat, a PNG named .jpg, a file with no extension.
    tree.Write("other/image.dat", samples::Png(10, 20));
    tree.Write("other/fake.jpg", samples::Png(30, 40));
    tree.Write("other/noext", samples::Png(50, 60));
    const std::vector<CsvRecord> rows =
        RunCsv({"other/image.dat", "other/fake.jpg", "other/noext", "other"});
    // The folder takes only fake.jpg, which its PATH gave already.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][Column("path")], "other/fake.jpg");
    EXPECT_EQ(rows[0][Column("format")], "png");
    EXPECT_EQ(rows[1][Column("path")], "other/image.dat");
    EXPECT_EQ(rows[1][Column("width")], "10");
    EXPECT_EQ(rows[2][Column("path")], "other/noext");
    EXPECT_EQ(rows[2][Column("height")], "60");
}

TEST_F(Paths, FileReachedThroughTwoPathsIsReportedOnceUnderTheFirst) {
    const std::vector<std::string> both = PathsOf({"./art/ui", "art", "art/a.png", "art/"});
    EXPECT_EQ(both, (std::vector<std::string>{ReportPath("./art/ui", "b.png"),
                                              ReportPath("art", "a.png")}));
    const Json report = Json::parse(Run({"-f", "json", "art", "art"}).out);
    EXPECT_EQ(report["total"]["files"], 2);
    EXPECT_EQ(report["total"]["kilobytes"].get<double>(),
              CoreKilobytes(64, 64, "texture") + CoreKilobytes(32, 16, "texture"));
}

TEST_F(Paths, ExtensionsAreTakenInAnyCase) {
    tree.Write("art/c.PNG", samples::Png(1, 1));
    tree.Write("art/d.Png", samples::Png(1, 1));
    tree.Write("art/e.png.txt", samples::Png(1, 1));
    tree.Write("art/png", samples::Png(1, 1));
    const Json report = Json::parse(Run({"-f", "json", "art"}).out);
    EXPECT_EQ(report["total"]["files"], 4);
    EXPECT_EQ(report["skipped"], 2);
}

TEST_F(Paths, EveryExtensionOfTheReadersIsTaken) {
    // A PNG under each name: taken, it reads by its bytes; skipped, it would not be counted.
    std::size_t written = 0;
    for (const ImageFormatEntry& format : kImageFormats) {
        ForEachExtension(format, [&](std::string_view extension) {
            std::string upper(extension);
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            tree.Write("every/lower." + std::string(extension), samples::Png(2, 2));
            tree.Write("every/upper." + upper, samples::Png(2, 2));
            written += 2;
        });
    }
    const ProgramResult result = Run({"-f", "json", "every"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const Json report = Json::parse(result.out);
    EXPECT_EQ(report["total"]["files"], written);
    EXPECT_EQ(report["skipped"], 0);
}

TEST_F(Paths, PathsLongerThanWindowsClassicLimitAreRead) {
    std::string below;
    for (int level = 0; level < 12; ++level)
        below += "a-folder-name-of-24-chars/";
    below += "image.png";
    tree.Write("art/" + below, samples::Png(3, 5));
    const std::vector<CsvRecord> rows = RunCsv({"art"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][Column("path")], ReportPath("art", below));
    EXPECT_GT(rows[0][Column("path")].size(), 300u);
    EXPECT_EQ(rows[0][Column("width")], "3");
}

#ifndef _WIN32
TEST_F(Paths, LinksToFilesAreFollowedAndLinksToFoldersAreNot) {
    namespace fs = std::filesystem;
    tree.Write("elsewhere/c.png", samples::Png(8, 4));
    fs::create_symlink(tree.PathOf("elsewhere/c.png"), tree.PathOf("art/c.png"));
    fs::create_directory_symlink(tree.PathOf("elsewhere"), tree.PathOf("art/linked"));
    fs::create_symlink(tree.PathOf("nothing.png"), tree.PathOf("art/dangling.png"));
    const ProgramResult result = Run({"-f", "json", "art"});
    EXPECT_EQ(result.exitCode, 3) << "the dangling link cannot be read";
    const Json report = Json::parse(result.out);
    std::vector<std::string> paths;
    for (const Json& file : report["files"])
        paths.push_back(file["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"art/a.png", "art/c.png", "art/ui/b.png"}));
    EXPECT_EQ(report["skipped"], 1) << "the link to a folder";
    ASSERT_EQ(report["unreadable"].size(), 1u);
    EXPECT_EQ(report["unreadable"][0]["path"], "art/dangling.png");

    // A PATH that is a link to a folder is followed: it was named.
    EXPECT_EQ(PathsOf({"art/linked"}), (std::vector<std::string>{"art/linked/c.png"}));
}
#endif

} // namespace
