#ifndef TOLVANE_REPORT_RUN_READ_ROWS_H
#define TOLVANE_REPORT_RUN_READ_ROWS_H

// The step each file goes through: found by the walk, kept out by an exclusion or given its
// kind, read, and made a row.

#include "report/output/report_data.h"
#include "report/run/report_inputs.h"

#include <string>
#include <vector>

// Reads the files while the walk goes on: each run of a folder's files is read by one
// thread, which keeps the folder open while the runs it takes lie in it. A file an exclude
// pattern matches is never opened. Sets the counts of `data` the walk gives; adds the
// warnings for the budget file's patterns that match nothing.
std::vector<FileRow> ReadRows(const ReportOptions& options, const ReportInputs& inputs,
                              ReportData& data, std::vector<std::string>& warnings);

#endif
