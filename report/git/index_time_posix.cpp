#include "report/git/index_time.h"

#include <sys/stat.h>

std::optional<IndexTime> ModificationTime(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return IndexTime{status.st_mtim.tv_sec, static_cast<std::uint32_t>(status.st_mtim.tv_nsec)};
}
