#ifndef TOLVANE_TESTS_IMAGESIZE_IMAGE_SAMPLES_H
#define TOLVANE_TESTS_IMAGESIZE_IMAGE_SAMPLES_H

// The committed sample files (samples/, made by samples/make-samples) and what each one's
// header says, as independent readers confirm in the native oracle test.

#include "imagesize/image_file.h"
#include "imagesize/image_info.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The independent reader that confirms a sample's size.
enum class Oracle {
    kStb,       // stb_image's stbi_info_from_memory
    kIdentify,  // ImageMagick's identify -ping
    kFile,      // file(1)
    kExrHeader, // OpenEXR's exrheader
    kAvifDec,   // libavif's avifdec --info
    kHeifInfo,  // libheif's heif-info
    kJxlInfo,   // libjxl's jxlinfo
    kEtc1Tool,  // Android's etc1tool, decoding to a PNG that stb_image reads
    kPillow,    // Python's Pillow: Image.open(...).size
    kTiffInfo,  // libtiff's tiffinfo
    kWrittenBy, // none packaged reads the format: the bytes make-samples wrote say it
    kNone       // no reader in Debian: the sample's fields are those make-samples wrote
};

struct ImageSample {
    const char* file;
    ImageFormat format;
    std::uint64_t width;
    std::uint64_t height;
    ContainerFacts facts;
    // The fewest bytes that hold every header field the reader needs: every shorter prefix of
    // the file is an error, every longer one reads the same as the whole file.
    std::size_t headerEnd;
    Oracle oracle;
};

extern const std::vector<ImageSample> kImageSamples;

// Names the sample in test output.
void PrintTo(const ImageSample& sample, std::ostream* out);

// The sample's path as this platform's file functions take it.
NativePath SamplePath(const ImageSample& sample);
std::string SamplePathText(const ImageSample& sample);

std::vector<std::uint8_t> ReadSampleBytes(const ImageSample& sample);

// What the sample's header says, as Describe shows it.
ImageSizeResult ExpectedResult(const ImageSample& sample);

// A result in one line, so that a failed comparison shows both sides whole:
// "ktx 64 x 64, 7 mip levels, 6 faces", "tiff 513 x 257, 3 pages" or "error: truncated PNG
// header".
std::string Describe(const ImageSizeResult& result);

// The first `size` bytes as a file in memory, read as ReadImageFile reads a file.
ImageSizeResult ReadImageBytes(const std::uint8_t* bytes, std::size_t size,
                               bool nameSaysTga = false);
inline ImageSizeResult ReadImageBytes(const std::vector<std::uint8_t>& bytes,
                                      bool nameSaysTga = false) {
    return ReadImageBytes(bytes.data(), bytes.size(), nameSaysTga);
}

#endif
