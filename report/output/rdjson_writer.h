#ifndef TOLVANE_REPORT_OUTPUT_RDJSON_WRITER_H
#define TOLVANE_REPORT_OUTPUT_RDJSON_WRITER_H

// The report in reviewdog's diagnostic format (rdjson), for `reviewdog -f=rdjson`: one
// diagnostic per exceeded budget, per file over a max-side and per file that could not be
// read, with its message, its rule as its code, ERROR or WARNING, and its place from the
// repository's top: the budget's line in its budget file, or a whole file (no range) for an
// image, which has no lines for a diff to show; a budget of the command line, which no file
// states, at the largest image it counts.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

void WriteRdjson(const ReportData& data, TextOutput& out);

#endif
