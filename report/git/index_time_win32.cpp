#include "report/git/index_time.h"

// The walk reads no stat data on Windows: the working tree is compared by git itself.
std::optional<IndexTime> ModificationTime(const std::string&) {
    return std::nullopt;
}
