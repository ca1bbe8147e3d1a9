#ifndef TOLVANE_REPORT_OUTPUT_GITLAB_WRITER_H
#define TOLVANE_REPORT_OUTPUT_GITLAB_WRITER_H

// The report as a GitLab Code Quality report, which the merge request shows: a JSON array
// (no byte-order mark, which GitLab refuses) with one entry per exceeded budget, per file
// over a max-side and per file that could not be read. Each names its rule (check_name),
// a fingerprint that stays the same from run to run and is unique in the report, since
// GitLab shows entries of one fingerprint as one; a severity, major for an error and minor
// for a warning (an unreadable file is a warning); and a file and line from the
// repository's top: the image at line 1, the budget's line in its budget file, or for a
// budget of the command line, which no file states, the largest image it counts at line 1.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

void WriteGitlab(const ReportData& data, TextOutput& out);

#endif
