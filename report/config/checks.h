#ifndef TOLVANE_REPORT_CONFIG_CHECKS_H
#define TOLVANE_REPORT_CONFIG_CHECKS_H

// The budget file's [checks]: findings about single files that no limit measures, each
// turned on with the severity it is reported at.

#include "report/budgets/severity.h"
#include "report/rows/source_line.h"

#include <optional>

struct CheckSetting {
    Severity severity = Severity::kWarning;
    SourceLine source; // the line that turns it on
};

struct Checks {
    // Files of every kind but sprite whose width or height is not a power of two.
    std::optional<CheckSetting> npot;
    // Files whose bytes are identical: turns the search of --duplicates on.
    std::optional<CheckSetting> duplicates;

    bool Any() const { return npot || duplicates; }
};

#endif
