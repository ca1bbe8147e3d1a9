// The committed samples, read from disk with this platform's calls and cut at every byte.

#include "image_samples.h"
#include "prefix_check.h"

#include "imagesize/image_file.h"
#include "imagesize/image_formats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace {

class SampleTest : public testing::TestWithParam<ImageSample> {};

TEST_P(SampleTest, FileReadsAsItsHeaderSays) {
    const ImageSample& sample = GetParam();
    const ImageFileResult result = ReadImageFile(SamplePath(sample));
    EXPECT_EQ(Describe(result.image), Describe(ExpectedResult(sample)));
    EXPECT_EQ(result.fileBytes, ReadSampleBytes(sample).size());
}

TEST_P(SampleTest, FileCutShortGivesAnErrorOrTheWholeFilesSize) {
    const ImageSample& sample = GetParam();
    const Bytes bytes = ReadSampleBytes(sample);
    ASSERT_GT(bytes.size(), sample.headerEnd);
    ExpectEveryPrefixAgrees(bytes, sample.headerEnd, sample.format == ImageFormat::kTga);
}

TEST_P(SampleTest, NameEndsInAnExtensionOfItsFormat) {
    // The walk of a folder takes files by the same table: a sample it would skip is a format
    // missing there.
    const ImageSample& sample = GetParam();
    const std::string name = sample.file;
    const std::string extension = name.substr(name.rfind('.') + 1);
    bool listed = false;
    for (const ImageFormatEntry& entry : kImageFormats) {
        ForEachExtension(entry, [&](std::string_view known) {
            if (known == extension && entry.format == sample.format)
                listed = true;
        });
    }
    EXPECT_TRUE(listed) << extension << " is no extension of " << ImageFormatName(sample.format);
}

std::string SampleName(const testing::TestParamInfo<ImageSample>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTest, testing::ValuesIn(kImageSamples), SampleName);

} // namespace
