#ifndef TOLVANE_BENCH_REPORT_FILE_LIST_H
#define TOLVANE_BENCH_REPORT_FILE_LIST_H

// The files below a folder, listed as plainly as the system allows (opendir, readdir and
// the type readdir gives), for the programs the report is measured against.

#include <string>
#include <vector>

std::vector<std::string> ListFiles(const std::string& folder);

#endif
