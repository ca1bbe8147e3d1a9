#ifndef TOLVANE_REPORT_OUTPUT_FINGERPRINT_H
#define TOLVANE_REPORT_OUTPUT_FINGERPRINT_H

// Fingerprints by which code review tools follow a finding from run to run: they hold the
// rule, the budget's name, the budget file and the file, never the numbers or a line, which
// move while the finding stays.

#include "report/output/findings.h"

#include <string>
#include <vector>

// One per finding, 16 hex digits the same on every platform, none twice: a finding whose
// fingerprint an earlier one already has (two budgets of one name in one file) takes that
// of its identity and its rank among those that share it, so that it still stays the same
// from run to run.
std::vector<std::string> UniqueFingerprints(const std::vector<Finding>& findings);

#endif
