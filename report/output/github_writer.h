#ifndef TOLVANE_REPORT_OUTPUT_GITHUB_WRITER_H
#define TOLVANE_REPORT_OUTPUT_GITHUB_WRITER_H

// The report as GitHub Actions workflow commands, which the pull request shows as
// annotations: "::error" for each exceeded budget of severity error (one per file over a
// max-side, on that file; a total or a growth on the line of the budget file that states
// it), "::warning" for those of severity warning and for each file that could not be read.
// GitHub shows at most 10 of each per step: the worst come first, and one "::notice" says
// how many more there are. Nothing is written when there is nothing to show.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// The most annotations of one level that GitHub shows for a step.
constexpr std::size_t kGithubAnnotationsShown = 10;

// A command's message: '%', CR and LF as %25, %0D, %0A.
std::string GithubData(std::string_view text);

// A command's property value: as a message, and ':' and ',' as %3A and %2C.
std::string GithubProperty(std::string_view text);

void WriteGithub(const ReportData& data, TextOutput& out);

#endif
