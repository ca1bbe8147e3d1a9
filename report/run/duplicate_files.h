#ifndef TOLVANE_REPORT_RUN_DUPLICATE_FILES_H
#define TOLVANE_REPORT_RUN_DUPLICATE_FILES_H

// Files whose bytes are identical, whatever their names. Only files that share a size are
// read: their first 4 KiB hashed, then whole where those agree, and files of equal hashes
// compared byte by byte, so that a collision of hashes never joins two different files.

#include "report/output/report_data.h"

#include <string>
#include <vector>

// The groups among the rows read, largest waste first (ties by first path), each group's
// paths in byte order. A file that cannot be read whole gets a warning naming it and is
// left out of the search.
std::vector<DuplicateGroup> FindDuplicates(const std::vector<FileRow>& rows, unsigned threads,
                                           std::vector<std::string>& warnings);

#endif
