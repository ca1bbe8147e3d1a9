#include "report/budgets.h"

#include "report/number_format.h"
#include "report/paths/paths.h"

#include <algorithm>

bool FolderIsInReport(std::string_view folder, const std::vector<std::string>& paths,
                      std::string_view currentFolder) {
    const std::string budgetFolder = Identity(folder, currentFolder);
    for (const std::string& path : paths) {
        const std::string root = Identity(path, currentFolder);
        if (RelativePath(root, budgetFolder) || RelativePath(budgetFolder, root))
            return true;
    }
    return false;
}

std::vector<BudgetCheck> CheckBudgets(const ReportOptions& options,
                                      const std::vector<FileRow>& rows, const Totals& totals,
                                      const BaselineComparison* baseline,
                                      std::string_view currentFolder) {
    std::vector<BudgetCheck> checks;
    if (options.budget) {
        BudgetCheck check;
        check.measure = BudgetCheck::Measure::kTotal;
        check.name = "total";
        check.limit = *options.budget;
        check.value = totals.all.kilobytes;
        check.over = check.value > check.limit;
        checks.push_back(check);
    }
    for (const FolderBudget& budget : options.folderBudgets) {
        BudgetCheck check;
        check.measure = BudgetCheck::Measure::kFolder;
        check.name = budget.folder;
        check.limit = budget.kilobytes;
        const std::string folder = Identity(budget.folder, currentFolder);
        for (const FileRow& row : rows) {
            const std::optional<std::string> below =
                row.WasRead() ? RelativePath(Identity(row.path, currentFolder), folder)
                              : std::nullopt;
            if (below && !below->empty())
                check.value += row.kilobytes;
        }
        check.over = check.value > check.limit;
        checks.push_back(check);
    }
    if (options.maxSide) {
        BudgetCheck check;
        check.measure = BudgetCheck::Measure::kMaxSide;
        check.name = "max-side";
        check.limitPixels = *options.maxSide;
        for (const FileRow& row : rows) {
            const std::uint64_t side = std::max(row.info.width, row.info.height);
            if (row.WasRead() && side > check.valuePixels) {
                check.valuePixels = side;
                check.widestPath = row.path;
            }
        }
        for (const FileRow& row : rows) {
            const std::uint64_t side = std::max(row.info.width, row.info.height);
            if (row.WasRead() && side > check.limitPixels)
                check.filesOverSide.push_back({row.path, side});
        }
        check.over = check.valuePixels > check.limitPixels;
        checks.push_back(check);
    }
    if (options.maxGrowth && baseline != nullptr) {
        BudgetCheck check;
        check.measure = BudgetCheck::Measure::kGrowth;
        check.name = "growth";
        check.limit = *options.maxGrowth;
        check.value = baseline->change;
        check.over = check.value > check.limit;
        checks.push_back(check);
    }
    return checks;
}

std::string VerdictLine(const BudgetCheck& check) {
    std::string line = "budget exceeded: ";
    switch (check.measure) {
    case BudgetCheck::Measure::kMaxSide:
        return line + "max-side " + std::to_string(check.valuePixels) + " px > " +
               std::to_string(check.limitPixels) + " px (" + check.widestPath + ")";
    case BudgetCheck::Measure::kFolder:
        line += "folder ";
        break;
    case BudgetCheck::Measure::kTotal:
    case BudgetCheck::Measure::kGrowth:
        break;
    }
    return line + check.name + " " + ShortestDecimal(check.value) + " KB > " +
           ShortestDecimal(check.limit) + " KB";
}
