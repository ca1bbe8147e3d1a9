#ifndef TOLVANE_REPORT_OUTPUT_TABLE_WRITER_H
#define TOLVANE_REPORT_OUTPUT_TABLE_WRITER_H

// The report for a person: the files in aligned columns with readable sizes, what could not
// be read, the totals per kind and overall, each budget with its verdict and the changes
// since the baseline.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

void WriteTable(const ReportData& data, TextOutput& out);

#endif
