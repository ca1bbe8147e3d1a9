#ifndef TOLVANE_REPORT_OUTPUT_FINDINGS_H
#define TOLVANE_REPORT_OUTPUT_FINDINGS_H

// What a reviewer is shown of a report: each exceeded budget, each file over a max-side and
// each file that could not be read, with how bad it is, for the writers that annotate.

#include "report/budgets/verdict_text.h"
#include "report/output/report_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Finding {
    enum class Rule { kBudgetTotal, kBudgetGrowth, kMaxSide, kUnreadable };
    Rule rule = Rule::kBudgetTotal;
    Severity severity = Severity::kError;
    const BudgetCheck* check = nullptr; // the budget; none for an unreadable file
    std::string path;       // max-side and unreadable: the file, as CI tools name it (CiPath)
    std::string sourceFile; // the budget file that states the budget, as CI tools name it
    std::uint64_t side = 0; // max-side: the file's longest side
    std::string reason;     // unreadable: why
    // How bad it is: a total's or a growth's kilobytes over the limit; for a file over a
    // max-side, the file's own estimate, all of which the limit is about; 0 for a file
    // that could not be read.
    double weight = 0;
};

// The exceeded budgets in the report's order (a max-side as one finding per file over it,
// in path order), then the unreadable files in path order. A file that could not be read
// is a warning.
std::vector<Finding> FindingsOf(const ReportData& data);

// The same findings, the errors then the warnings, each worst first; ties keep their order.
std::vector<Finding> WorstFirst(std::vector<Finding> findings);

// What each rule is, for every writer that names rules.
struct FindingRule {
    Finding::Rule rule;
    const char* id;          // "budget/total" (a total or a folder's), "budget/growth", ...
    const char* title;       // the start of an annotation's title
    const char* description; // one sentence
};
extern const FindingRule kFindingRules[4];

const FindingRule& RuleOf(Finding::Rule rule);
const char* RuleId(Finding::Rule rule);

// The rule an exceeded budget breaks.
Finding::Rule RuleOfBudget(const BudgetCheck& check);

// One line for a person: "UI total: 2.1 MiB > 2 MiB, 0.5 KiB over",
// "art/a.png: 4096 px > 2048 px (max-side)", "art/b.png: truncated PNG header".
std::string FindingMessage(const Finding& finding);

// Where a finding is shown: the image (line 0: the whole file), or the budget file and the
// line that states the budget, as CI tools name them; no path for a budget of the command
// line, which no file states.
struct FindingPlace {
    std::string path;
    unsigned line = 0;
};
FindingPlace PlaceOf(const Finding& finding);

// The same, but a budget of the command line at the largest image it counts (else the
// report's first file), for the formats that take no finding without a file.
FindingPlace FilePlaceOf(const ReportData& data, const Finding& finding);

#endif
