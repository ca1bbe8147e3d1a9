#ifndef TOLVANE_REPORT_RUN_BUILD_REPORT_H
#define TOLVANE_REPORT_RUN_BUILD_REPORT_H

// Everything the writers show, from the inputs: the rows read and sorted, their totals, the
// comparison with the baseline and the budgets' verdicts.

#include "report/output/report_data.h"
#include "report/run/report_inputs.h"

#include <string>
#include <vector>

// warnings: receives those found while reading. error: a usage error found once the files
// were read (git's answer to --base), in which case the report is not to be written. With
// --base the inputs gain the commit's files as their baseline.
ReportData BuildReport(const ReportOptions& options, ReportInputs& inputs,
                       std::vector<std::string>& warnings, std::string& error);

#endif
