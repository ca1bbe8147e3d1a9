/*
 * Fills a folder with generated image files whose kind and dimensions follow from each file's
 * index alone. MakeImageTree first compares a marker file with the current list of kinds and
 * returns at once if they agree; otherwise it deletes the folder and builds it again. For each
 * index, MakeFile picks a row of the kind table and calls its header builder, and WriteFile stores
 * the padded result. The marker is written last, so a first run that fails midway leaves none and
 * the next run starts over.
 */
#include "image_tree.h"

#include "sample_images.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

// The extension points to a string literal in the kind table, so nothing has to free it.
struct MadeFile {
    const char* extension;
    std::string bytes;
};

// The levels of a full mip chain down to one pixel.
std::uint32_t MipLevels(std::uint32_t width, std::uint32_t height) {
    // Only the longer side counts, and halving rounds down: 53 x 69 goes 69, 34, 17, 8, 4, 2, 1,
    // which is 7 levels.
    std::uint32_t levels = 1;
    for (std::uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++levels;
    return levels;
}

// The header of one file of the tree: its size in pixels, and its index, which varies the
// header's form where a format has several.
using MakeHeader = std::string (*)(std::uint16_t width, std::uint16_t height, std::size_t index);

// The table's lambdas capture nothing, which is what lets them convert to this plain function
// pointer.
struct SampleKind {
    const char* extension;
    MakeHeader make;
};

// The tree's files take these kinds in turn. A format the report learns to read is one more
// line here.
const SampleKind kSampleKinds[] = {
    {"png", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Png(w, h); }},
    {"jpg", [](std::uint16_t w, std::uint16_t h,
               std::size_t i) { return samples::Jpeg(w, h, i % 2 == 0, i % 4 == 1 ? 2000 : 0); }},
    {"bmp", [](std::uint16_t w, std::uint16_t h,
               std::size_t i) { return samples::Bmp(w, h, i % 2 == 0); }},
    {"gif", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Gif(w, h); }},
    {"tga", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Tga(w, h); }},
    {"psd", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Psd(w, h); }},
    {"dds", [](std::uint16_t w, std::uint16_t h,
               std::size_t) { return samples::Dds(w, h, MipLevels(w, h)); }},
    {"ktx", [](std::uint16_t w, std::uint16_t h,
               std::size_t i) { return samples::Ktx(w, h, i % 2 == 0); }},
    {"ktx2", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Ktx2(w, h); }},
    {"webp",
     [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::WebpLossy(w, h); }},
    {"hdr", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Hdr(w, h); }},
    {"exr", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Exr(w, h); }},
    {"ppm", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Ppm(w, h); }},
    {"tif",
     [](std::uint16_t w, std::uint16_t h, std::size_t i) {
         // The first TIFF has index 13 and passes false, false, 2; the next, index 38, passes
         // true, false, 3.
         return samples::Tiff(w, h, i % 2 == 0, i % 3 == 0, static_cast<std::uint32_t>(1 + i % 3));
     }},
    {"aseprite",
     [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Aseprite(w, h); }},
    {"ico",
     [](std::uint16_t w, std::uint16_t h, std::size_t i) {
         // The last argument runs from 1 to 4; index 15, the first ICO, gives 4.
         return samples::Ico(w, h, static_cast<std::uint16_t>(1 + i % 4));
     }},
    {"cur",
     [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Ico(w, h, 1, true); }},
    {"qoi", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Qoi(w, h); }},
    {"avif", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Avif(w, h); }},
    {"heic", [](std::uint16_t w, std::uint16_t h, std::size_t) { return samples::Heif(w, h); }},
    {"jxl", [](std::uint16_t w, std::uint16_t h,
               std::size_t i) { return samples::Jxl(w, h, i % 2 == 0); }},
    {"astc", [](std::uint16_t w, std::uint16_t h,
                std::size_t i) { return samples::Astc(w, h, i % 4 == 0 ? 8 : 1); }},
    {"pvr", [](std::uint16_t w, std::uint16_t h,
               std::size_t i) { return samples::Pvr(w, h, MipLevels(w, h), i % 2 == 0); }},
    {"pkm", [](std::uint16_t w, std::uint16_t h,
               std::size_t i) { return samples::Pkm(w, h, i % 2 == 0); }},
    {"vtf",
     [](std::uint16_t w, std::uint16_t h, std::size_t) {
         // The narrowing loses nothing: sides reach at most 4015 pixels, which makes 12 levels.
         return samples::Vtf(w, h, static_cast<std::uint8_t>(MipLevels(w, h)));
     }},
};

MadeFile MakeFile(std::size_t index) {
    // Widths run from 16 to 4015 and heights from 16 to 3015, within 16 bits. Index 200 gives 7400
    // % 4000 + 16 = 3416 by 10600 % 3000 + 16 = 1616. The pair repeats only after 12,000 files.
    const auto width = static_cast<std::uint16_t>(16 + (index * 37) % 4000);
    const auto height = static_cast<std::uint16_t>(16 + (index * 53) % 3000);
    // Files of one kind are 25 indexes apart, the length of the table. As 25 shares no factor with
    // 2, 3 or 4, the remainders tested in the table vary within each kind. With an even number of
    // kinds, i % 2 would be the same for all files of a kind.
    const SampleKind& kind = kSampleKinds[index % std::size(kSampleKinds)];
    return {kind.extension, kind.make(width, height, index)};
}

// What a finished tree's marker holds: the kinds it was made with, so that a tree made
// before a kind was added is made again.
std::string KindsMade() {
    // The order counts as well as the names, since it decides which index gets which kind.
    std::string kinds;
    for (const SampleKind& kind : kSampleKinds) {
        kinds += kind.extension;
        kinds += '\n';
    }
    return kinds;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure too, and the exception ends the build before the marker is
    // written.
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    close(fd);
}

} // namespace

void MakeImageTree(const std::string& folder, std::size_t count, std::size_t paddedBytes) {
    namespace fs = std::filesystem;
    // The marker lies beside the folder, not in it, so listing the tree does not find it.
    const std::string done = folder + ".complete";
    std::ifstream marker(done, std::ios::binary);
    const std::string made{std::istreambuf_iterator<char>(marker),
                           std::istreambuf_iterator<char>()};
    // Reading through istreambuf_iterator leaves the stream's state alone, so marker is false here
    // only if the file could not be opened. The count and the padding are not compared: a caller
    // that changes either needs another folder name.
    if (marker && made == KindsMade())
        return;
    fs::remove_all(folder);
    for (std::size_t index = 0; index < count; ++index) {
        // Index 1234 goes to group1/set2, which holds 1200 to 1299.
        const std::string subfolder = folder + "/group" + std::to_string(index / 1000) + "/set" +
                                      std::to_string(index / 100 % 10);
        // Indexes ascend, so the first of each hundred creates the folder for the rest.
        if (index % 100 == 0)
            fs::create_directories(subfolder);
        MadeFile file = MakeFile(index);
        if (file.bytes.size() < paddedBytes)
            file.bytes.resize(paddedBytes, '\0');
        WriteFile(subfolder + "/image" + std::to_string(index) + "." + file.extension, file.bytes);
    }
    WriteFile(done, KindsMade());
}
