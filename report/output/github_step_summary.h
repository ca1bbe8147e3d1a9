#ifndef TOLVANE_REPORT_OUTPUT_GITHUB_STEP_SUMMARY_H
#define TOLVANE_REPORT_OUTPUT_GITHUB_STEP_SUMMARY_H

// What the github format adds beside its commands: the markdown summary of the step.

#include "report/output/report_data.h"

#include <optional>
#include <string>

// GitHub shows a step's summary from the file GITHUB_STEP_SUMMARY names, to which each step
// adds: the markdown report is added there when it is set. The reason it could not be, with
// the file's name in `path`, else nothing.
std::optional<std::string> AddStepSummary(const ReportData& data, std::string& path);

#endif
