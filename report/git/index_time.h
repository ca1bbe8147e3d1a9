#ifndef TOLVANE_REPORT_GIT_INDEX_TIME_H
#define TOLVANE_REPORT_GIT_INDEX_TIME_H

// When git's index was last written: a file changed in that same moment may still carry
// the stat data the index holds for it ("racily clean"), so its stat data prove nothing.

#include <cstdint>
#include <optional>
#include <string>

struct IndexTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
};

// The modification time of the file at that path; none where it cannot be told (or on a
// system whose files carry no stat data git's index compares).
std::optional<IndexTime> ModificationTime(const std::string& path);

#endif
