#ifndef TOLVANE_REPORT_OUTPUT_JSON_WRITER_H
#define TOLVANE_REPORT_OUTPUT_JSON_WRITER_H

// The report as one JSON object, byte for byte the same for the same files: members in a
// fixed order, one file per line, numbers as the shortest decimal that reads back.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// A JSON string: quoted, with quotes, backslashes and control characters escaped and any
// byte that is not UTF-8 shown as U+FFFD.
std::string JsonString(std::string_view text);

void WriteJson(const ReportData& data, TextOutput& out);

#endif
