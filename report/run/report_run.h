#ifndef TOLVANE_REPORT_REPORT_RUN_H
#define TOLVANE_REPORT_REPORT_RUN_H

// One run of tolvane-report, from its arguments to its exit status.

#include <string>
#include <vector>

// Exit statuses, the first that applies.
constexpr int kExitUsageError = 2;
constexpr int kExitOverBudget = 1;
constexpr int kExitUnreadable = 3;
constexpr int kExitSuccess = 0;

// arguments: UTF-8, without the program's name. Writes the report to standard output and
// the errors and verdicts to standard error.
int RunReport(const std::vector<std::string>& arguments);

#endif
