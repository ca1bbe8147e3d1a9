#ifndef TOLVANE_REPORT_COMMAND_LINE_H
#define TOLVANE_REPORT_COMMAND_LINE_H

// Reading the report's command line. Pure: it neither reads nor checks any file.

#include "report/budgets/budget_definition.h"
#include "report/run/options.h"

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Outcome {
        kRun,          // options holds what to do
        kPrintAndExit, // --help or --version: print text to standard output, exit 0
        kUsageError    // text says what is wrong, in one line
    };
    Outcome outcome = Outcome::kRun;
    ReportOptions options;
    std::string text;
};

// arguments: the program's arguments in UTF-8, without the program's name.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The budgets of the command line, "command line" their source, in the order the checks
// take them: total, the folders in the order given, max-side, growth.
std::vector<BudgetDefinition> CommandLineBudgets(const ReportOptions& options,
                                                 std::string_view currentFolder);

// The largest number of threads --jobs accepts.
constexpr unsigned kMaxJobs = 1024;

// The longest KEY --comment-key accepts.
constexpr std::size_t kMaxCommentKey = 100;

#endif
