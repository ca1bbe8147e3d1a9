#ifndef TOLVANE_REPORT_BUDGETS_SEVERITY_H
#define TOLVANE_REPORT_BUDGETS_SEVERITY_H

// An exceeded budget of severity error sets the exit status; one of severity warning is
// reported and leaves it as it is.
enum class Severity { kError, kWarning };

#endif
