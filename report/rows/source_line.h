#ifndef TOLVANE_REPORT_ROWS_SOURCE_LINE_H
#define TOLVANE_REPORT_ROWS_SOURCE_LINE_H

// Where a rule or a budget was stated: a line of a file, or the command line (no file).

#include <string>

struct SourceLine {
    std::string file; // as the report names it; empty for the command line
    unsigned line = 0;
};

#endif
