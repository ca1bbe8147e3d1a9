#ifndef TOLVANE_REPORT_OUTPUT_CI_PATHS_H
#define TOLVANE_REPORT_OUTPUT_CI_PATHS_H

// Paths as CI tools read them: relative to the repository's top, with '/', whatever folder
// the run started in.

#include "report/output/report_data.h"

#include <string>
#include <string_view>

// A report path (or a budget file's name, as shown) as the CI outputs name it; the path with
// '/' when the report knows no top. A path outside the top climbs out of it with "..".
std::string CiPath(const ReportData& data, std::string_view path);

#endif
