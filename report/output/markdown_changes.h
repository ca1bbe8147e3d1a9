#ifndef TOLVANE_REPORT_OUTPUT_MARKDOWN_CHANGES_H
#define TOLVANE_REPORT_OUTPUT_MARKDOWN_CHANGES_H

// What the markdown report says of a comparison: one line for the total, and the files that
// changed (largest change first), came, went or whose size before is unknown.

#include "report/output/markdown_table.h"
#include "report/output/report_data.h"

#include <string>

// The lists WriteChanges writes, each one of the room's.
constexpr std::size_t kMarkdownChangeLists = 4;

// "91365.3 KB → 93365.3 KB, **+2000.0 KB (+2.2%)** since origin/main (merge-base
// 1a2b3c4)": the total before and after and how it moved, against which base.
std::string ComparisonLine(const BaselineComparison& comparison);

// A change in kilobytes with its sign, and in percent of `before` when that is not 0:
// "+2000.0 KB (+2.2%)", "-1.5 KB (-0.1%)", "0.0 KB (0.0%)".
std::string ChangeText(double change, double before);

// The percent part alone, "" when before is 0: " (+2.2%)".
std::string PercentText(double change, double before);

// The changed files, largest change first (in absolute value, ties in path order), then
// the added and removed files, largest first, each list cut by the room, then the files
// whose size before is unknown with how to fetch them. Changes smaller than
// data.comment.minChange are left out and counted.
void WriteChanges(const ReportData& data, const BaselineComparison& comparison, MarkdownRoom& room,
                  TextOutput& out);

#endif
