#ifndef TOLVANE_REPORT_EXPLAIN_H
#define TOLVANE_REPORT_EXPLAIN_H

// --explain PATH: for the people who write the budget file, which rule chose a file's kind,
// which budgets count it, which patterns it just missed (by letter case, or by one folder
// level), and which line of git's ignore files ignores it or takes it back.

#include "report/config/config.h"
#include "report/budgets/budget_definition.h"
#include "report/rows/rules.h"

#include <string>
#include <string_view>
#include <vector>

struct ExplainContext {
    std::string_view currentFolder;
    const RuleSet& rules;                         // the --rules lines, then the budget file's
    Kind defaultKind;                             // for files no rule matches
    std::string defaultKindFrom;                  // where that kind was stated
    const Config* config = nullptr;               // the budget file, if one is used
    const std::vector<BudgetDefinition>& budgets; // the command line's, then the budget file's
    bool gitIgnores = true;                       // false with --no-ignore
};

// The explanation, lines ending in "\n"; path as typed.
std::string Explain(const std::string& path, const ExplainContext& context);

#endif
