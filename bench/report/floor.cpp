// The floor of reading image sizes: list the folder, then open each file, read its first
// 4 KiB, ask its size with fstat (the report's file_bytes) and close it, on one thread.
// Prints how many bytes it read, so that nothing is optimised away.

#include "file_list.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: report_floor FOLDER\n");
        return 2;
    }
    unsigned long long total = 0;
    for (const std::string& path : ListFiles(argv[1])) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        unsigned char head[4096];
        const ssize_t got = read(fd, head, sizeof head);
        if (got > 0)
            total += static_cast<unsigned long long>(got) + head[0];
        struct stat status;
        if (fstat(fd, &status) == 0)
            total += static_cast<unsigned long long>(status.st_size);
        close(fd);
    }
    std::printf("%llu\n", total);
    return 0;
}
