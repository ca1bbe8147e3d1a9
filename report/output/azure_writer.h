#ifndef TOLVANE_REPORT_OUTPUT_AZURE_WRITER_H
#define TOLVANE_REPORT_OUTPUT_AZURE_WRITER_H

// The report as Azure Pipelines logging commands, one line per finding, which the run's
// summary shows as issues: "##vso[task.logissue type=error;...]" for each exceeded budget of
// severity error (one per file over a max-side, on that file; a total or a growth on the
// line of the budget file that states it), type=warning for those of severity warning and
// for each file that could not be read, each with its rule as code. The agent keeps 10 of
// each type per step and counts the rest: the worst come first. No task.complete is
// written: the exit status fails the step, as it does for every other format.

#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

// A command's message: '%', CR and LF as %AZP25, %0D and %0A.
std::string AzureData(std::string_view text);

// A property's value: as a message, and ';' and ']' as %3B and %5D.
std::string AzureProperty(std::string_view text);

void WriteAzure(const ReportData& data, TextOutput& out);

#endif
