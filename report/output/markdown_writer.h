#ifndef TOLVANE_REPORT_OUTPUT_MARKDOWN_WRITER_H
#define TOLVANE_REPORT_OUTPUT_MARKDOWN_WRITER_H

// The report as a GitHub-flavoured markdown summary, for a job summary or a pull-request
// comment: the verdicts first, then each budget with its value, limit and verdict, the
// totals per kind, the largest files, the files over a max-side, the files that could not
// be read and the changes since the baseline. Every list is cut after a few dozen lines
// and says how many more there are, and a long path is shortened, so that the summary
// stays far under the 1 MiB GitHub takes however many files there are.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// The most lines of a list of files.
constexpr std::size_t kMarkdownListLines = 20;

// The most bytes of a path in a cell; a longer one keeps its start and its end.
constexpr std::size_t kMarkdownPathBytes = 300;

// Text for a table cell: what markdown or GitHub would read as markup (emphasis, code, links,
// tables, mentions, references, emoji) escaped with '\', after control characters and bytes
// that are not UTF-8 are shown as ShownName shows them.
std::string MarkdownText(std::string_view text);

void WriteMarkdown(const ReportData& data, TextOutput& out);

#endif
