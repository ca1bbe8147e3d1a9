#ifndef TOLVANE_REPORT_OUTPUT_JSON_WRITER_H
#define TOLVANE_REPORT_OUTPUT_JSON_WRITER_H

// The report as one JSON object, byte for byte the same for the same files: members in a
// fixed order, one file per line, numbers as the shortest decimal that reads back.

#include "report/output/json_string.h"
#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

void WriteJson(const ReportData& data, TextOutput& out);

#endif
