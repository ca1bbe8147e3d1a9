#ifndef TOLVANE_REPORT_OUTPUT_SARIF_WRITER_H
#define TOLVANE_REPORT_OUTPUT_SARIF_WRITER_H

// The report as a SARIF 2.1.0 log for code scanning: one result per exceeded budget (rule
// budget/total, a folder's total too, or budget/growth), per file over a max-side (rule
// max-side) and per file that could not be read (rule unreadable). A result's location is
// the image, or the line of the budget file that states the budget. A budget from the
// command line is stated in no file: its result points at the largest image it counts,
// since code scanning takes no result without a location. Each result has a fingerprint
// that stays the same from run to run while the rule, the budget and the file do, and
// that no other result of the log has.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// A path as a relative URI reference: '/' between its parts, and every byte but letters,
// digits, "-._~" and '/' percent-encoded.
std::string UriOfPath(std::string_view path);

void WriteSarif(const ReportData& data, TextOutput& out);

#endif
