// stb_image's way of reading sizes, over the same files: stbi_info on each listed file.

#include "file_list.h"

#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: report_stb_info FOLDER\n");
        return 2;
    }
    unsigned long long pixels = 0;
    unsigned read = 0;
    for (const std::string& path : ListFiles(argv[1])) {
        int width = 0, height = 0, components = 0;
        // stbi_info returns 0 for a file it cannot open or recognise. Such a file adds to neither
        // total and does not change the exit code.
        if (stbi_info(path.c_str(), &width, &height, &components)) {
            // Each factor is widened before multiplying: 65536 by 65536 adds 4294967296, which a
            // 32-bit int could not hold.
            pixels +=
                static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
            ++read;
        }
    }
    std::printf("%u files read, %llu pixels\n", read, pixels);
    return 0;
}
