#ifndef TOLVANE_REPORT_OUTPUT_CSV_WRITER_H
#define TOLVANE_REPORT_OUTPUT_CSV_WRITER_H

// The report as CSV (RFC 4180, UTF-8, "\n" line ends): a header, then one row per file.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

constexpr const char* kCsvHeader =
    "path,format,width,height,kind,kilobytes,shown,file_bytes,notes,error";

// A field as written: in double quotes, inner quotes doubled, when it holds a comma, a
// quote or a line break; as it is otherwise.
std::string CsvField(std::string_view text);

void WriteCsv(const ReportData& data, TextOutput& out);

#endif
