#ifndef TOLVANE_REPORT_BUDGET_DEFINITION_H
#define TOLVANE_REPORT_BUDGET_DEFINITION_H

// A budget as stated, on the command line or by a [[budget]] of the budget file: which
// files it counts and the limits they are held to, each checked on its own.

#include "report/budgets/severity.h"
#include "report/rows/source_line.h"
#include "report/patterns/pattern.h"
#include "report/rows/kind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A limit and its text as it was written ("24 MiB", "512 KB", "2048 px", "5%"), which the
// verdicts people read repeat.
template <typename Value> struct StatedLimit {
    Value value; // kilobytes, pixels or percent
    std::string written;
};

struct BudgetDefinition {
    // kEverything: every file of the report (--budget, --max-side, --max-growth).
    // kFolder: the files below `folder` (--folder-budget).
    // kPattern: the files below `folder` that `path` matches, of `kind` when given.
    enum class Scope { kEverything, kFolder, kPattern };
    Scope scope = Scope::kPattern;
    std::string name;        // shown in verdicts; for a folder, the folder as typed
    std::string folder;      // an identity: the folder counted, or the one `path` starts from
    Pattern path;            // kPattern: the files it counts, relative to `folder`
    bool pathStated = false; // false: the default "**"
    std::optional<Kind> kind;
    std::optional<StatedLimit<double>> total;          // kilobytes
    std::optional<StatedLimit<std::uint64_t>> maxSide; // pixels
    std::optional<StatedLimit<double>> growth;         // kilobytes
    std::optional<StatedLimit<double>> growthPercent;  // of the baseline total of its files
    Severity severity = Severity::kError;
    SourceLine source; // no file: the command line
    // A [[profile]]'s name: the budget is checked on the files as that profile holds them,
    // whatever --profile says; empty: as the report shows them.
    std::string profile;

    BudgetDefinition();
};

// Whether the budget counts the file of that identity and kind. The one place that decides
// it: for the checks, for --explain and for the page. kind: nothing when unknown (a baseline
// file that states none), which a budget of one kind does not count. An excluded file is
// counted by none, and is never asked about.
bool BudgetCounts(const BudgetDefinition& budget, std::string_view identity,
                  std::optional<Kind> kind);

// Where the budget was stated, as the outputs name it: "tolvane.toml:9" or "command line".
std::string StatedAtText(const SourceLine& source);

#endif
