#ifndef TOLVANE_REPORT_REPORT_DATA_H
#define TOLVANE_REPORT_REPORT_DATA_H

// Everything a report's writers show, computed before any of it is written.

#include "report/budgets/baseline.h"
#include "report/budgets/budgets.h"
#include "report/config/checks.h"
#include "report/rows/file_row.h"
#include "report/rows/totals.h"
#include "report/rows/what_if.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the markdown report adds for a pull-request comment.
struct CommentOptions {
    std::string key; // --comment-key: told apart from other reports' comments; empty: none
    // --min-change: the smallest change of a file listed, in kilobytes, and as typed.
    double minChange = 0;
    std::string minChangeWritten;
};

// Files whose bytes are identical: paths in the report's order, the estimate of the largest
// copy (identical files of different kinds differ in it) and the estimates of the others.
struct DuplicateGroup {
    std::vector<std::string> paths;
    double kilobytesEach = 0;
    double kilobytesWasted = 0;
};

struct ReportData {
    std::vector<FileRow> rows; // in the order asked for; rows that were not read sort last by size
    std::uint64_t skipped = 0;
    std::uint64_t excluded = 0; // files an exclude pattern kept out: never opened, never counted
    // Folders an exclude pattern kept the walk out of: their files are neither listed nor
    // counted in `excluded`.
    std::uint64_t excludedFolders = 0;
    // Files and folders below a PATH that git's ignore files keep out (folders whole: their
    // files are in neither count).
    std::uint64_t ignoredFiles = 0;
    std::uint64_t ignoredFolders = 0;
    Totals totals;
    std::vector<BudgetCheck> budgets;
    std::optional<BaselineComparison> baseline;
    // With --duplicates or [checks] duplicates only: the groups, largest waste first.
    std::optional<std::vector<DuplicateGroup>> duplicates;
    Checks checks;             // the budget file's [checks]
    std::vector<Allow> allows; // the budget file's [[allow]] entries
    // Identities: the folder the report's paths are relative to, and the one CI outputs
    // name files from (CiPath); both empty: the paths are shown as they are.
    std::string currentFolder;
    std::string repositoryTop;
    CommentOptions comment;
    std::optional<WhatIf> whatIf; // --what-if
    std::string profile;          // --profile: the rows are as it holds them; empty: none
};

#endif
