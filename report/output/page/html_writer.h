#ifndef TOLVANE_REPORT_PAGE_HTML_WRITER_H
#define TOLVANE_REPORT_PAGE_HTML_WRITER_H

// The report as one self-contained HTML page: a treemap of the files' memory, the budgets'
// verdicts, the change since the baseline and a table of every file. Style, script and data
// are inline; a Content-Security-Policy forbids every other source.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

void WriteHtml(const ReportData& data, TextOutput& out);

#endif
