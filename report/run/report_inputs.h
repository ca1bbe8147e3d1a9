#ifndef TOLVANE_REPORT_RUN_REPORT_INPUTS_H
#define TOLVANE_REPORT_RUN_REPORT_INPUTS_H

// What a run reads before any image: the budget file, the rules, the baseline, the PATHs
// and the budgets, and the exclusions the walk and the reading ask about.

#include "report/budgets/baseline.h"
#include "report/budgets/budget_definition.h"
#include "report/config/config.h"
#include "report/rows/rules.h"
#include "report/run/options.h"
#include "report/walk/walk.h"

#include <optional>
#include <string>
#include <vector>

// What the options and the budget file name besides the images, read before any image.
struct ReportInputs {
    std::string currentFolder; // its identity, read once
    std::optional<Config> config;
    std::vector<std::string> paths; // as typed, or the budget file's from the current folder
    Kind defaultKind = Kind::kTexture;
    RuleSet rules;
    std::string baselineFile;   // as named; empty: none
    std::string baselineFolder; // the identity baseline paths are relative to
    std::optional<Baseline> baseline;
    std::vector<WalkRoot> roots;
    // The command line's budgets, then the budget file's.
    std::vector<BudgetDefinition> budgets;
    const Profile* profile = nullptr;  // --profile, in config; none: the files as they are
    std::vector<std::string> warnings; // found before any image is read
    // The run reads all that the budget file covers: its patterns that match no file are
    // worth a warning.
    bool warnUnmatched = false;
};

// The usage error of the first input that is wrong, or nothing.
std::string ReadInputs(const ReportOptions& options, ReportInputs& inputs);

// A report path as the baseline names it: relative to its folder, with '/'.
std::string BaselinePath(const std::string& reportPath, const ReportInputs& inputs);

// Whether an exclude pattern of the budget file matches every file the folder of that
// identity can hold, so that the walk need not enter it; such a folder's path relative to
// the budget file's folder is added to `excludedFolders`.
bool IsExcludedFolder(const ReportInputs& inputs, const std::string& identity,
                      std::vector<std::string>& excludedFolders);

// Whether an exclude pattern of the budget file matches the file or folder of that identity.
bool IsExcluded(const ReportInputs& inputs, const std::string& identity);

#endif
