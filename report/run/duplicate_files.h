#ifndef TOLVANE_REPORT_RUN_DUPLICATE_FILES_H
#define TOLVANE_REPORT_RUN_DUPLICATE_FILES_H

// Files whose bytes are identical, whatever their names. Only files that share a size and
// the hash of the head the walk read are read again: hashed whole, and files of equal hashes
// compared byte by byte, so that a collision of hashes never joins two different files.

#include "report/output/report_data.h"

#include <cstdint>
#include <string>
#include <vector>

// The hash of a file's first bytes, as the walk keeps it for each row (FileRow::headHash).
std::uint64_t HashOfStart(const std::uint8_t* bytes, std::size_t size);

// The groups among the rows read, largest waste first (ties by first path), each group's
// paths in byte order. A file that cannot be read whole gets a warning naming it and is
// left out of the search.
std::vector<DuplicateGroup> FindDuplicates(const std::vector<FileRow>& rows, unsigned threads,
                                           std::vector<std::string>& warnings);

#endif
