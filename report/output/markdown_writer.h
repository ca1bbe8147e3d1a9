#ifndef TOLVANE_REPORT_OUTPUT_MARKDOWN_WRITER_H
#define TOLVANE_REPORT_OUTPUT_MARKDOWN_WRITER_H

// The report as a GitHub-flavoured markdown summary, for a pull-request comment or a job
// summary: the verdicts first, then each budget with its value, limit and verdict, the
// totals per kind, the largest files, the files over a max-side and the files that could
// not be read. With a comparison, a line gives the total before and after and its change,
// the budgets their values before and after, and the changed, added and removed files
// follow them. Every list is cut after a few dozen lines, and sooner when its names are
// long, and says how many more there are, so that the whole stays under the 65,536
// characters of a comment however many files there are.

#include "report/output/markdown_table.h"
#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// The first line of the markdown, which never changes with what the report says, so that a
// workflow finds its earlier comment by it: "<!-- tolvane-report -->\n", or with a key
// "<!-- tolvane-report:KEY -->\n". key: letters, digits, '-', '_' and '.' only.
std::string CommentMarker(std::string_view key);

// The markdown format: the marker line, then the summary.
void WriteMarkdown(const ReportData& data, TextOutput& out);

// The summary without the marker, as added to a GitHub job summary.
void WriteMarkdownSummary(const ReportData& data, TextOutput& out);

#endif
