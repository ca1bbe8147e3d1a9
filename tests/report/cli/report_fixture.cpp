#include "report_fixture.h"

#include "estimate/memory_estimate.h"
#include "estimate/number_text.h"
#include "sample_images.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

constexpr const char* kHeader =
    "path,format,width,height,kind,kilobytes,shown,file_bytes,notes,error";

const char* const kColumns[] = {"path",      "format", "width",      "height", "kind",
                                "kilobytes", "shown",  "file_bytes", "notes",  "error"};

float FactorOf(const std::string& kind) {
    if (kind == "texture")
        return kTextureKindFactor;
    if (kind == "sprite")
        return kSpriteKindFactor;
    if (kind == "old-model")
        return kOldModelKindFactor;
    if (kind == "new-model")
        return kNewModelKindFactor;
    throw std::invalid_argument("no kind " + kind);
}

Sample Make(std::string below, std::string format, std::uint64_t width, std::uint64_t height,
            std::string notes, std::string bytes) {
    return {std::move(below), std::move(format), width, height, std::move(notes), std::move(bytes)};
}

} // namespace

const std::vector<Sample>& ArtSamples() {
    using namespace samples;
    static const std::vector<Sample> art = [] {
        const std::string npot = "non-power-of-two";
        std::vector<Sample> all = {
            Make("a.png", "png", 513, 257, npot, Png(513, 257)),
            Make("ui/button.png", "png", 256, 256, "", Png(256, 256)),
            Make("ui/icon.PNG", "png", 32, 32, "", Png(32, 32)),
            Make("ui/wide.png", "png", 4096, 16, "", Png(4096, 16)),
            Make("photos/shot.jpg", "jpeg", 640, 480, npot, Jpeg(640, 480, true, 60000)),
            Make("photos/scan.jpeg", "jpeg", 1024, 768, npot, Jpeg(1024, 768)),
            Make("old/top-down.bmp", "bmp", 100, 50, npot, Bmp(100, 50, true)),
            Make("old/core.bmp", "bmp", 16, 16, "", BmpCore(16, 16)),
            Make("anim/spin.gif", "gif", 48, 48, npot, Gif(48, 48)),
            Make("terrain/ground.tga", "tga", 1024, 1024, "", Tga(1024, 1024)),
            Make("src/painting.psd", "psd", 300, 200, npot, Psd(300, 200)),
            Make("tex/stone.dds", "dds", 513, 257, npot + ";mip-levels=10", Dds(513, 257, 10)),
            Make("tex/sky.dds", "dds", 64, 64, "cube-map;array-layers=2", DdsCubeArray(64, 64, 2)),
            Make("tex/le.ktx", "ktx", 128, 64, "", Ktx(128, 64)),
            Make("tex/be.ktx", "ktx", 64, 128, "mip-levels=3", Ktx(64, 128, true, 3)),
            Make("tex/grass.ktx2", "ktx2", 512, 512, "mip-levels=2", Ktx2(512, 512, 2)),
            Make("web/lossy.webp", "webp", 320, 200, npot, WebpLossy(320, 200)),
            Make("web/lossless.webp", "webp", 17, 9, npot, WebpLossless(17, 9)),
            Make("web/extended.webp", "webp", 3000, 2000, npot, WebpExtended(3000, 2000)),
            Make("light/sky.hdr", "hdr", 513, 257, npot, Hdr(513, 257)),
            Make("light/render.exr", "exr", 1920, 1080, npot, Exr(1920, 1080)),
            Make("pnm/p.ppm", "pnm", 7, 3, npot, Ppm(7, 3)),
            Make("pnm/b.pbm", "pnm", 9, 5, npot, Pbm(9, 5)),
            Make("scans/pages.tif", "tiff", 300, 200, npot + ";pages=3",
                 Tiff(300, 200, false, false, 3)),
            Make("scans/big.tiff", "tiff", 1024, 512, "", Tiff(1024, 512, true, true)),
            Make("sprites/hero.aseprite", "aseprite", 64, 48, npot, Aseprite(64, 48)),
            Make("sprites/coin.qoi", "qoi", 16, 16, "", Qoi(16, 16)),
            Make("ui/app.ico", "ico", 256, 256, "entries=3", Ico(256, 256, 3)),
            Make("ui/hand.cur", "cur", 32, 32, "", Ico(32, 32, 1, true)),
            Make("photos/phone.heic", "heif", 4032, 3024, npot, Heif(4032, 3024)),
            Make("web/photo.avif", "avif", 1920, 1080, npot, Avif(1920, 1080)),
            Make("web/bare.jxl", "jxl", 800, 600, npot, Jxl(800, 600)),
            Make("web/boxed.jxl", "jxl", 1024, 1024, "", Jxl(1024, 1024, true)),
            Make("tex/rock.astc", "astc", 1024, 512, "", Astc(1024, 512)),
            Make("tex/fog.astc", "astc", 64, 64, "depth=16", Astc(64, 64, 16)),
            Make("tex/metal.pvr", "pvr", 256, 256, "mip-levels=9", Pvr(256, 256, 9)),
            Make("tex/env.pvr", "pvr", 128, 128, "cube-map", Pvr(128, 128, 1, true, true)),
            Make("tex/etc1.pkm", "pkm", 30, 20, npot, Pkm(30, 20)),
            Make("tex/etc2.pkm", "pkm", 64, 64, "", Pkm(64, 64, true)),
            Make("tex/wall.vtf", "vtf", 512, 256, "mip-levels=10;array-layers=4",
                 Vtf(512, 256, 10, 4)),
        };
        std::sort(all.begin(), all.end(), [](const Sample& a, const Sample& b) {
            return ReportPath("art", a.below) < ReportPath("art", b.below);
        });
        return all;
    }();
    return art;
}

const std::vector<std::string>& ArtSkipped() {
    static const std::vector<std::string> skipped = {"readme.txt", "ui/atlas.json", "tex/noext",
                                                     "photos/shot.jpg.bak"};
    return skipped;
}

std::string ReportPath(const std::string& typed, const std::string& below) {
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    std::string path = typed;
    if (!path.empty() && path.back() != '/' && path.back() != separator)
        path += separator;
    for (const char c : below)
        path += c == '/' ? separator : c;
    return path;
}

double CoreKilobytes(std::uint64_t width, std::uint64_t height, const std::string& kind) {
    return EstimateKilobytes(static_cast<double>(width), static_cast<double>(height),
                             FactorOf(kind));
}

std::string CoreShown(std::uint64_t width, std::uint64_t height, const std::string& kind) {
    char buffer[kResultTextBufferSize];
    return FormatResultText(CoreKilobytes(width, height, kind), buffer);
}

std::string Shortest(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string OneDecimal(double value) {
    char buffer[64];
    return std::string(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1).ptr);
}

double ArtTotal(const std::string& kind) {
    double total = 0;
    for (const Sample& sample : ArtSamples())
        total += CoreKilobytes(sample.width, sample.height, kind);
    return total;
}

std::size_t Column(const char* name) {
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        if (std::string(kColumns[i]) == name)
            return i;
    }
    throw std::invalid_argument(std::string("no column ") + name);
}

void ReportTest::WriteArt() const {
    for (const Sample& sample : ArtSamples())
        tree.Write("art/" + sample.below, sample.bytes);
    for (const std::string& below : ArtSkipped())
        tree.Write("art/" + below, "not an image");
}

std::vector<CsvRecord> ReportTest::RunCsv(std::vector<std::string> arguments,
                                          int expectedExit) const {
    arguments.insert(arguments.begin(), {"-f", "csv"});
    const ProgramResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, expectedExit) << result.err;
    if (expectedExit == 0) {
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), kHeader);
    std::vector<CsvRecord> records = ParseCsv(result.out);
    for (const CsvRecord& record : records)
        EXPECT_EQ(record.size(), std::size(kColumns)) << record[0];
    if (!records.empty())
        records.erase(records.begin());
    return records;
}

void ReportTest::ExpectRow(const CsvRecord& row, const std::string& typed, const Sample& sample,
                           const std::string& kind) {
    ASSERT_EQ(row.size(), std::size(kColumns));
    SCOPED_TRACE(row[0]);
    EXPECT_EQ(row[Column("path")], ReportPath(typed, sample.below));
    EXPECT_EQ(row[Column("format")], sample.format);
    EXPECT_EQ(row[Column("width")], std::to_string(sample.width));
    EXPECT_EQ(row[Column("height")], std::to_string(sample.height));
    EXPECT_EQ(row[Column("kind")], kind);
    // The kilobytes read back to the core's double, in the shortest text that does.
    const std::string& kilobytes = row[Column("kilobytes")];
    double value = -1;
    const auto parsed =
        std::from_chars(kilobytes.data(), kilobytes.data() + kilobytes.size(), value);
    EXPECT_EQ(parsed.ptr, kilobytes.data() + kilobytes.size());
    EXPECT_EQ(value, CoreKilobytes(sample.width, sample.height, kind));
    EXPECT_EQ(kilobytes, Shortest(value));
    EXPECT_EQ(row[Column("shown")], CoreShown(sample.width, sample.height, kind));
    EXPECT_EQ(row[Column("file_bytes")], std::to_string(sample.bytes.size()));
    EXPECT_EQ(row[Column("notes")], sample.notes);
    EXPECT_EQ(row[Column("error")], "");
}

namespace {

// A CI that runs these tests names its workspace and summary file: the report under test
// would read them, and name its files from that workspace.
class CiVariablesCleared : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"GITHUB_WORKSPACE", "CI_PROJECT_DIR", "BUILD_SOURCESDIRECTORY",
                                 "GITHUB_STEP_SUMMARY"})
            SetEnvironment(name, nullptr);
    }
};

const ::testing::Environment* const kCiVariablesCleared =
    ::testing::AddGlobalTestEnvironment(new CiVariablesCleared);

} // namespace
