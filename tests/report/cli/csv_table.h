#ifndef TOLVANE_TESTS_REPORT_CSV_TABLE_H
#define TOLVANE_TESTS_REPORT_CSV_TABLE_H

// Reading CSV back as a script would, strictly: RFC 4180 quoting, "\n" line ends, every
// record ending in one. Throws on anything else.

#include <string>
#include <vector>

using CsvRecord = std::vector<std::string>;

std::vector<CsvRecord> ParseCsv(const std::string& text);

#endif
