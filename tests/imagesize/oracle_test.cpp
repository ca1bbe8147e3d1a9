// Every sample's size as independent readers see it: stb_image where it reads the format,
// else ImageMagick's identify, file(1), OpenEXR's exrheader, Pillow, libtiff's tiffinfo or
// the formats' own tools (heif-info, avifdec, jxlinfo, etc1tool), run on the sample file. No
// packaged reader knows Aseprite: its samples' names say what make-samples wrote.

#include "image_samples.h"

#include "imagesize/read_image_size.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// A tool's failure text goes into `size`, where it cannot equal a real size, so the test fails and
// shows that text.
struct OracleSize {
    std::string size; // "513 x 257", or why there is none
    // What the oracle states beside the size; -1 where it states nothing.
    long long mipLevels = -1;
    long long faces = -1;
    long long layers = -1;
    long long depth = -1;
    // 0 is a statement too: the oracles that count pages set it for a single image, and the reader
    // must then report 0. -1 skips the comparison.
    long long pages = -1;
    long long entries = -1;
};

// Runs a shell command and returns what it printed. Error output is folded in, so a tool's
// complaint reaches the test's message.
std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return "cannot run " + command;
    char buffer[4096];
    std::size_t got;
    // fread gives 0 at the end of the output or on an error, and shorter reads are appended by
    // their actual length.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    // pclose waits for the command and returns its status, so a tool that prints something and
    // then fails is still reported as failed.
    if (pclose(pipe) != 0)
        return "failed: " + command + ": " + output;
    return output;
}

// Single quotes keep the shell from expanding spaces, brackets and other special characters. The
// path must not contain a single quote of its own.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

OracleSize StbSize(const ImageSample& sample) {
    const std::vector<std::uint8_t> bytes = ReadSampleBytes(sample);
    int width = 0;
    int height = 0;
    int components = 0;
    // This reads just the header and returns 0 on failure, leaving the reason to
    // stbi_failure_reason.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &components))
        return {std::string("stb_image: ") + stbi_failure_reason()};
    // It gives a top-down BMP's height as stored, negative.
    return {std::to_string(width) + " x " + std::to_string(std::abs(height))};
}

OracleSize IdentifySize(const ImageSample& sample) {
    // The first frame only: identify prints one size per layer.
    const std::string output =
        Run("identify -ping -format '%w x %h' " + Quoted(SamplePathText(sample) + "[0]"));
    // Nothing is parsed: the format string already prints the form the test compares with, and has
    // no line break at its end.
    return {output};
}

// Gives the number in the pattern's first group, or the -1 that means not stated, so `pattern`
// needs a group of digits.
long long Stated(const std::string& output, const char* pattern) {
    std::smatch match;
    return std::regex_search(output, match, std::regex(pattern)) ? std::stoll(match[1].str()) : -1;
}

OracleSize FileSize(const ImageSample& sample) {
    // With -b the file's name is left out of the output, so digits in a sample's name cannot be
    // taken for its size.
    const std::string output = Run("file -b " + Quoted(SamplePathText(sample)));
    OracleSize oracle;
    std::smatch match;
    // It prints an ASTC file's block footprint ("8x8") before the size.
    const std::size_t texture = output.find("texture");
    // For ASTC the search starts at the word "texture", past the footprint. The result is kept in
    // a named string because the match points into it.
    const std::string sizes = output.rfind("ASTC", 0) == 0 && texture != std::string::npos
                                  ? output.substr(texture)
                                  : output;
    // Takes both "513 x 257" and "513x257". A third number is optional: "64 x 32 x 4" gives a
    // depth of 4, and without one the depth stays unstated.
    if (std::regex_search(sizes, match, std::regex(R"((\d+) ?x ?(\d+)( x (\d+))?)"))) {
        oracle.size = match[1].str() + " x " + match[2].str();
        // It prints a PowerVR header's fields in their order: the height first.
        if (output.rfind("PowerVR", 0) == 0)
            oracle.size = match[2].str() + " x " + match[1].str();
        if (match[4].matched)
            oracle.depth = std::stoll(match[4].str());
    } else if (std::regex_search(output, match,
                                 std::regex(R"(texture[^,]*, (\d+)(,|\n|$))", std::regex::icase))) {
        // a one-dimensional texture, or a VTF one texel high: the width alone
        oracle.size = match[1].str() + " x 1";
    } else {
        return {"file: " + output};
    }
    // It states KTX2 files' mip levels, faces and layers too, where there is more than one,
    // and every VTF file's mip levels.
    oracle.mipLevels = Stated(output, R"((\d+) mipmaps)");
    // The two patterns cover the two orders file(1) uses, "10 mipmaps" and "mipmaps: 10".
    if (oracle.mipLevels < 0)
        oracle.mipLevels = Stated(output, R"(mipmaps: (\d+))");
    oracle.faces = Stated(output, R"((\d+) faces)");
    oracle.layers = Stated(output, R"((\d+) layers)");
    return oracle;
}

// The data window gives its first and last pixels, both included, and may start below 0. Corners
// (-10 -20) and (502 236) make 502 + 10 + 1 by 236 + 20 + 1, or 513 x 257.
OracleSize ExrHeaderSize(const ImageSample& sample) {
    const std::string output = Run("exrheader " + Quoted(SamplePathText(sample)));
    std::smatch match;
    const std::regex window(
        R"(dataWindow \(type box2i\): \((-?\d+) (-?\d+)\) - \((-?\d+) (-?\d+)\))");
    if (!std::regex_search(output, match, window))
        return {"exrheader: " + output};
    const long long xMin = std::stoll(match[1].str());
    const long long yMin = std::stoll(match[2].str());
    const long long xMax = std::stoll(match[3].str());
    const long long yMax = std::stoll(match[4].str());
    return {std::to_string(xMax - xMin + 1) + " x " + std::to_string(yMax - yMin + 1)};
}

// Shared by the tools that print width and height in that order; `pattern` must capture them as
// its first two groups. Without a match the tool's output is returned under its name.
OracleSize Matched(const std::string& tool, const std::string& output, const char* pattern) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex(pattern)))
        return {tool + ": " + output};
    return {match[1].str() + " x " + match[2].str()};
}

OracleSize AvifDecSize(const ImageSample& sample) {
    const std::string output = Run("avifdec --info " + Quoted(SamplePathText(sample)));
    return Matched("avifdec", output, R"(Resolution\s*: (\d+)x(\d+))");
}

OracleSize HeifInfoSize(const ImageSample& sample) {
    const std::string output = Run("heif-info " + Quoted(SamplePathText(sample)));
    // A file may list several images. Requiring ", primary" after the ID passes over the others.
    return Matched("heif-info", output, R"(image: (\d+)x(\d+) \(id=\d+\), primary)");
}

OracleSize JxlInfoSize(const ImageSample& sample) {
    const std::string output = Run("jxlinfo " + Quoted(SamplePathText(sample)));
    return Matched("jxlinfo", output, R"(JPEG XL \w+, (\d+)x(\d+))");
}

// etc1tool writes the decoded image as a PNG, in a folder of this run's own.
OracleSize Etc1ToolSize(const ImageSample& sample) {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/tolvane-etc1-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return {"cannot make a folder for etc1tool"};
    const std::string png = std::string(folder) + "/decoded.png";
    const std::string output =
        Run("etc1tool " + Quoted(SamplePathText(sample)) + " --decode -o " + Quoted(png));
    std::ifstream file(png, std::ios::binary);
    // If the tool wrote no PNG, this stays empty, stb_image rejects it below and the tool's own
    // output is returned.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // Done before the result is checked, so a failed run leaves nothing behind. The file goes
    // first because a folder must be empty to be removed.
    std::remove(png.c_str());
    std::remove(folder);
    int width = 0;
    int height = 0;
    int components = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &components))
        return {"etc1tool: " + output};
    return {std::to_string(width) + " x " + std::to_string(height)};
}

OracleSize PillowSize(const ImageSample& sample) {
    // Debian's own Python, where python3-pil is.
    const std::string script = "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                               "print(im.size[0], 'x', im.size[1], getattr(im, 'n_frames', 1), "
                               "len(im.info.get('sizes', ())))";
    // The script is wrapped in double quotes because it uses single quotes inside. It must stay
    // free of double quotes and dollar signs, which the shell would act on.
    const std::string output =
        Run("/usr/bin/python3 -W ignore -c \"" + script + "\" " + Quoted(SamplePathText(sample)));
    std::smatch match;
    // The four numbers are width, height, frames and the count of icon sizes, which is 0 where
    // Pillow lists none.
    if (!std::regex_search(output, match, std::regex(R"(^(\d+) x (\d+) (\d+) (\d+)\n$)")))
        return {"Pillow: " + output};
    OracleSize oracle{match[1].str() + " x " + match[2].str()};
    const long long frames = std::stoll(match[3].str());
    // Pillow counts a plain image as one frame, while the reader's facts use 0 for it; three
    // frames stay 3.
    oracle.pages = frames > 1 ? frames : 0;
    // The sizes an icon holds, each once.
    if (match[4].str() != "0")
        oracle.entries = std::stoll(match[4].str());
    return oracle;
}

OracleSize TiffInfoSize(const ImageSample& sample) {
    const std::string output = Run("tiffinfo " + Quoted(SamplePathText(sample)));
    std::smatch match;
    // The search stops at the first match, so the size is that of the first directory printed.
    if (!std::regex_search(output, match, std::regex(R"(Image Width: (\d+) Image Length: (\d+))")))
        return {"tiffinfo: " + output};
    OracleSize oracle{match[1].str() + " x " + match[2].str()};
    const std::regex directory("TIFF Directory at offset");
    // tiffinfo prints this line once for each directory, so counting it counts the pages.
    const auto pages = std::distance(std::sregex_iterator(output.begin(), output.end(), directory),
                                     std::sregex_iterator());
    oracle.pages = pages > 1 ? pages : 0;
    return oracle;
}

// The size make-samples was asked to write, in the sample's name.
OracleSize WrittenSize(const ImageSample& sample) {
    const std::string name = sample.file;
    std::smatch match;
    // The dot after the second number ties the match to the end of the name's stem:
    // "a-513x257.ase" gives 513 x 257.
    if (!std::regex_search(name, match, std::regex(R"((\d+)x(\d+)\.)")))
        return {"no size in the name " + name};
    return {match[1].str() + " x " + match[2].str()};
}

// Passes the sample to the tool named in its table entry. kNone falls out of the switch to the
// message at the end, though SamplesWithOracles keeps such samples out of the test.
OracleSize AskOracle(const ImageSample& sample) {
    switch (sample.oracle) {
    case Oracle::kStb:
        return StbSize(sample);
    case Oracle::kIdentify:
        return IdentifySize(sample);
    case Oracle::kFile:
        return FileSize(sample);
    case Oracle::kExrHeader:
        return ExrHeaderSize(sample);
    case Oracle::kAvifDec:
        return AvifDecSize(sample);
    case Oracle::kHeifInfo:
        return HeifInfoSize(sample);
    case Oracle::kJxlInfo:
        return JxlInfoSize(sample);
    case Oracle::kEtc1Tool:
        return Etc1ToolSize(sample);
    case Oracle::kNone:
        break;
    case Oracle::kPillow:
        return PillowSize(sample);
    case Oracle::kTiffInfo:
        return TiffInfoSize(sample);
    case Oracle::kWrittenBy:
        return WrittenSize(sample);
    }
    return {"no oracle"};
}

class OracleTest : public testing::TestWithParam<ImageSample> {};

TEST_P(OracleTest, IndependentReaderAgrees) {
    const ImageSample& sample = GetParam();
    const OracleSize oracle = AskOracle(sample);
    const ImageSizeResult read = ReadImageFile(SamplePath(sample)).image;
    // Stops the test here, since a failed read has no size or facts worth comparing.
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(std::to_string(read.info.width) + " x " + std::to_string(read.info.height),
              oracle.size);
    const ContainerFacts& facts = read.info.facts;
    // Compares a fact just where the oracle stated it. The signed 64-bit type holds any 32-bit
    // value as well as the -1.
    auto expectStated = [](long long stated, std::uint32_t value, const char* what) {
        if (stated >= 0) {
            EXPECT_EQ(value, stated) << what;
        }
    };
    expectStated(oracle.mipLevels, facts.mipLevels, "mip levels");
    expectStated(oracle.faces, facts.faces, "faces");
    expectStated(oracle.layers, facts.arrayLayers, "array layers");
    expectStated(oracle.depth, facts.depth, "depth");
    expectStated(oracle.pages, facts.pages, "pages");
    expectStated(oracle.entries, facts.entries, "entries");
}

// GoogleTest allows just letters, digits and underscores in a test's name, and names must differ.
// Two files that differ in punctuation alone, such as "a-b" and "a_b", would collide.
std::string SampleName(const testing::TestParamInfo<ImageSample>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

std::vector<ImageSample> SamplesWithOracles() {
    std::vector<ImageSample> samples;
    for (const ImageSample& sample : kImageSamples) {
        if (sample.oracle != Oracle::kNone)
            samples.push_back(sample);
    }
    return samples;
}

// Naming tests after their files lets one sample be picked with a filter, and keeps names steady
// when samples are added.
INSTANTIATE_TEST_SUITE_P(Samples, OracleTest, testing::ValuesIn(SamplesWithOracles()), SampleName);

} // namespace
