#ifndef TOLVANE_REPORT_STATED_AT_H
#define TOLVANE_REPORT_STATED_AT_H

// Where a rule or a budget was stated: a line of a file, or the command line (no file).

#include <string>

struct BudgetSource {
    std::string file; // as the report names it; empty for the command line
    unsigned line = 0;
};

#endif
