#ifndef TOLVANE_REPORT_OUTPUT_JUNIT_WRITER_H
#define TOLVANE_REPORT_OUTPUT_JUNIT_WRITER_H

// The report as JUnit XML, as Jenkins, GitLab, Azure Pipelines and TeamCity read test
// results: one test case per budget (failed when exceeded with severity error, skipped
// when exceeded with severity warning, passed otherwise), one per file over a max-side
// (failed or skipped as its budget) and one per file that could not be read (in error).
// Every test case has a name of its own.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// Text for XML content or an attribute: control characters and bytes that are not UTF-8
// as ShownName shows them, markup characters as entities, U+FFFE and U+FFFF, which XML 1.0
// cannot hold, as U+FFFD.
std::string XmlText(std::string_view text);

void WriteJunit(const ReportData& data, TextOutput& out);

#endif
