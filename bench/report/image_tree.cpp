#include "image_tree.h"

#include "sample_images.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

struct MadeFile {
    const char* extension;
    std::string bytes;
};

// The levels of a full mip chain down to one pixel.
std::uint32_t MipLevels(std::uint32_t width, std::uint32_t height) {
    std::uint32_t levels = 1;
    for (std::uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++levels;
    return levels;
}

MadeFile MakeFile(std::size_t index) {
    using namespace samples;
    const auto width = static_cast<std::uint16_t>(16 + (index * 37) % 4000);
    const auto height = static_cast<std::uint16_t>(16 + (index * 53) % 3000);
    switch (index % 13) {
    case 0:
        return {"png", Png(width, height)};
    case 1:
        return {"jpg", Jpeg(width, height, index % 2 == 0, index % 4 == 1 ? 2000 : 0)};
    case 2:
        return {"bmp", Bmp(width, height, index % 2 == 0)};
    case 3:
        return {"gif", Gif(width, height)};
    case 4:
        return {"tga", Tga(width, height)};
    case 5:
        return {"psd", Psd(width, height)};
    case 6:
        return {"dds", Dds(width, height, MipLevels(width, height))};
    case 7:
        return {"ktx", Ktx(width, height, index % 2 == 0)};
    case 8:
        return {"ktx2", Ktx2(width, height)};
    case 9:
        return {"webp", WebpLossy(width, height)};
    case 10:
        return {"hdr", Hdr(width, height)};
    case 11:
        return {"exr", Exr(width, height)};
    default:
        return {"ppm", Ppm(width, height)};
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    close(fd);
}

} // namespace

void MakeImageTree(const std::string& folder, std::size_t count, std::size_t paddedBytes) {
    namespace fs = std::filesystem;
    const std::string done = folder + ".complete";
    if (fs::exists(done))
        return;
    fs::remove_all(folder);
    for (std::size_t index = 0; index < count; ++index) {
        const std::string subfolder = folder + "/group" + std::to_string(index / 1000) + "/set" +
                                      std::to_string(index / 100 % 10);
        if (index % 100 == 0)
            fs::create_directories(subfolder);
        MadeFile file = MakeFile(index);
        if (file.bytes.size() < paddedBytes)
            file.bytes.resize(paddedBytes, '\0');
        WriteFile(subfolder + "/image" + std::to_string(index) + "." + file.extension, file.bytes);
    }
    WriteFile(done, "");
}
