#ifndef TOLVANE_REPORT_OUTPUT_FINDINGS_H
#define TOLVANE_REPORT_OUTPUT_FINDINGS_H

// What a reviewer is shown of a report: each exceeded budget, each file over a max-side, each
// file or group of files a check of [checks] finds and each file that could not be read, with
// how bad it is, for the writers that annotate.

#include "report/budgets/verdict_text.h"
#include "report/output/report_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Finding {
    enum class Rule { kBudgetTotal, kBudgetGrowth, kMaxSide, kNpot, kDuplicate, kUnreadable };
    Rule rule = Rule::kBudgetTotal;
    Severity severity = Severity::kError;
    const BudgetCheck* check = nullptr; // the budget; none for a check's or an unreadable file
    // Every rule but the budgets': the file (a duplicate: the group's first), as CI tools name
    // it (CiPath).
    std::string path;
    std::string sourceFile;       // the budget file that states the budget, as CI tools name it
    std::uint64_t side = 0;       // max-side: the file's longest side
    std::string reason;           // unreadable: why
    const FileRow* row = nullptr; // npot: the file
    const DuplicateGroup* group = nullptr; // duplicate: the group
    std::vector<std::string> copies;       // duplicate: the other paths, as CI tools name them
    std::string reportPath; // max-side, npot, unreadable: the file, as the report names it
    // The first [[allow]] that matches it: it is shown as allowed and fails no run.
    const Allow* allowedBy = nullptr;
    // How bad it is: a total's or a growth's kilobytes over the limit; for a file over a
    // max-side or not a power of two, the file's own estimate, all of which the finding is
    // about; a duplicate's kilobytes wasted; 0 for a file that could not be read.
    double weight = 0;
};

// The exceeded budgets in the report's order (a max-side as one finding per file over it,
// in path order), then the files [checks] npot finds in path order, the groups [checks]
// duplicates finds in their order, then the unreadable files in path order. A file that
// could not be read is a warning.
std::vector<Finding> FindingsOf(const ReportData& data);

// The same without the allowed ones: what the annotating formats show.
std::vector<Finding> AnnotatedFindings(const ReportData& data);

// Whether an exceeded budget has findings and each is allowed.
bool WhollyAllowed(const std::vector<Finding>& findings, const BudgetCheck& check);

// Whether the findings fail the run: one of severity error that is no unreadable file (which
// has its own exit status) and is not allowed.
bool FailsTheRun(const std::vector<Finding>& findings);

// The same findings, the errors then the warnings, each worst first; ties keep their order.
std::vector<Finding> WorstFirst(std::vector<Finding> findings);

// What each rule is, for every writer that names rules.
struct FindingRule {
    Finding::Rule rule;
    const char* id;          // "budget/total" (a total or a folder's), "budget/growth", ...
    const char* title;       // the start of an annotation's title
    const char* description; // one sentence
};
extern const FindingRule kFindingRules[6];

const FindingRule& RuleOf(Finding::Rule rule);
const char* RuleId(Finding::Rule rule);

// The rule an exceeded budget breaks.
Finding::Rule RuleOfBudget(const BudgetCheck& check);

// One line for a person: "UI total: 2.1 MiB > 2 MiB, 0.5 KiB over",
// "art/a.png: 4096 px > 2048 px (max-side)", "art/b.png: truncated PNG header",
// "art/c.png: 300 x 200 px, not a power of two ([checks] npot)",
// "art/d.png: 3 identical files, 128 KiB wasted; the others: art/e.png, art/f.png".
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
