#ifndef TOLVANE_REPORT_STATED_AT_H
#define TOLVANE_REPORT_STATED_AT_H

// Where a rule or a budget was stated: a line of a file, or the command line (no file); and
// how much an exceeded budget weighs.

#include <string>

// An exceeded budget of severity error sets the exit status; one of severity warning is
// reported and leaves it as it is.
enum class Severity { kError, kWarning };

struct BudgetSource {
    std::string file; // as the report names it; empty for the command line
    unsigned line = 0;
};

#endif
