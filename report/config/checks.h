#ifndef TOLVANE_REPORT_CONFIG_CHECKS_H
#define TOLVANE_REPORT_CONFIG_CHECKS_H

// The budget file's [checks]: findings about single files that no limit measures, each
// turned on with the severity it is reported at; and its [[allow]] entries, the findings a
// team accepts, each with its reason.

#include "report/budgets/severity.h"
#include "report/patterns/pattern.h"
#include "report/rows/source_line.h"

#include <optional>
#include <string>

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

// An [[allow]]: the findings of one rule or budget on the files its path matches are shown
// as allowed, with the reason, and never fail a run.
struct Allow {
    // Relative to `folder`; none: every file, and the findings of no file (a budget's total).
    std::optional<Pattern> path;
    std::string finding; // a finding rule's id ("max-side", "check/npot") or a budget's name
    std::string reason;
    std::string folder; // the identity of the budget file's folder
    SourceLine source;
};

#endif
