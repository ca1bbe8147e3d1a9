#ifndef TOLVANE_REPORT_BUDGETS_H
#define TOLVANE_REPORT_BUDGETS_H

// The limits a run is held to. A budget is exceeded when its value is strictly greater
// than its limit.

#include "report/budgets/baseline.h"
#include "report/budgets/budget_definition.h"
#include "report/budgets/severity.h"
#include "report/rows/source_line.h"
#include "report/rows/file_row.h"
#include "report/rows/totals.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A file whose width or height passes a max-side limit.
struct FileOverSide {
    std::string path; // as reported
    std::uint64_t side = 0;
};

struct BudgetCheck {
    enum class Measure { kTotal, kFolder, kMaxSide, kGrowth };
    Measure measure = Measure::kTotal;
    // Shown in verdicts: "total", the folder as typed, "max-side", "growth"; a [[budget]]'s
    // name, with its profile's for one on a profile's figures (ShownBudgetName).
    std::string name;
    std::string profile; // the [[profile]] whose figures it is checked on; empty: none
    Severity severity = Severity::kError;
    SourceLine source;
    // Kilobytes, except for max-side, whose limit and value count pixels.
    double limit = 0;
    double value = 0;
    // growth: the limit as stated in percent of the baseline total; `limit` is that share
    // in kilobytes.
    std::optional<double> limitPercent;
    // With a comparison, total, folder and growth: the kilobytes the budget's files had
    // before, so that its value then is `before` (total, folder) or its growth took them to
    // before + value (growth).
    std::optional<double> before;
    std::string limitWritten; // the limit as it was written: "24 MiB", "2048 px", "5%"
    std::uint64_t limitPixels = 0;
    std::uint64_t valuePixels = 0;
    std::string widestPath; // max-side: the first file in path order with the longest side
    // The largest file it counts, the first in path order of those as large: where a
    // budget stated in no file points in outputs that need a file.
    std::string largestPath;
    std::vector<FileOverSide> filesOverSide; // max-side: every file over it, in path order
    // A --folder-budget, or a [[budget]] whose path is a folder pattern ("dir/**", "dir/"):
    // that folder as the report's paths name it; empty for other budgets or when none of
    // its files was read.
    std::string folder;
    bool over = false;
};

// The name a budget is shown by: "mobile total (profile mobile)" for one checked on a
// profile's figures, else its own.
std::string ShownBudgetName(const std::string& name, const std::string& profile);

// The measure's name in every output: "total", "folder", "max-side" or "growth".
const char* MeasureName(BudgetCheck::Measure measure);

// The same, with "growth-percent" for a growth limit stated in percent: what the machine
// outputs name the measure of a check.
const char* MeasureKey(const BudgetCheck& check);

// "error" or "warning".
const char* SeverityName(Severity severity);

// What budgets are checked against besides the rows.
struct BudgetContext {
    std::string_view currentFolder;     // the identity typed paths start from
    const Baseline* baseline = nullptr; // paths relative to baselineFolder
    std::string_view baselineFolder;    // an identity
};

// rows: in path order. Each budget in the order of the list, as total, max-side, growth,
// growth-percent, each only when given (growth only with a baseline). The command line's
// budgets come first in the list, as total, the folders in the order given, max-side,
// growth; then each [[budget]] of the budget file in its order.
std::vector<BudgetCheck> CheckBudgets(const std::vector<BudgetDefinition>& budgets,
                                      const std::vector<FileRow>& rows, const Totals& totals,
                                      const BaselineComparison* baseline,
                                      const BudgetContext& context);

// How the verdicts name a check: "total", "folder art/ui", "max-side", "growth", or for a
// budget of the budget file its name and measure ("UI total", "UI growth").
std::string BudgetLabel(const BudgetCheck& check);

// True when the folder is one of the PATHs, lies in one or holds one, so that the report's
// paths can lie in it. currentFolder: the identity typed paths start from.
bool FolderIsInReport(std::string_view folder, const std::vector<std::string>& paths,
                      std::string_view currentFolder);

#endif
