// Why a file gives no size when the system refuses it: the texts come from one place, the
// same on every road to them, and never the system's own words.

#include "imagesize/image_file.h"
#include "imagesize/system_error.h"
#include "image_samples.h"

#include <gtest/gtest.h>

namespace {

NativePath Path(const std::string& text) {
    return NativePath(text.begin(), text.end());
}

TEST(FileError, EachRefusalSaysWhy) {
    const std::string sample = SamplePathText(kImageSamples.front());
    const std::string folder = sample.substr(0, sample.rfind('/'));
    const struct {
        const char* what;
        std::string path;
        const char* error;
    } cases[] = {
        {"missing", folder + "/missing.png", "cannot open: no such file or folder"},
        {"in a missing folder", folder + "/missing/x.png", "cannot open: no such file or folder"},
        {"a folder", folder, "is a folder, not a file"},
#ifdef _WIN32
        {"below a file", sample + "/x.png", "cannot open: no such file or folder"},
#else
        {"below a file", sample + "/x.png", "cannot open: not a folder"},
        {"a name too long", folder + "/" + std::string(300, 'a') + ".png",
         "cannot open: name too long"},
#endif
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        const ImageFileResult result = ReadImageFile(Path(bad.path));
        EXPECT_FALSE(result.image.ok);
        EXPECT_EQ(result.image.error, bad.error);
        EXPECT_EQ(result.fileBytes, 0u);
    }
}

TEST(SystemErrorText, NamesAnErrorWithoutATextByItsNumber) {
#ifdef _WIN32
    EXPECT_EQ(SystemErrorText(12345678), "Windows error 12345678");
#else
    EXPECT_EQ(SystemErrorText(12345678), "error 12345678");
#endif
}

} // namespace
