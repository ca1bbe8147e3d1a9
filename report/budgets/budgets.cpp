#include "report/budgets/budgets.h"

#include "report/config/config.h"
#include "report/text/number_format.h"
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

const char* MeasureName(BudgetCheck::Measure measure) {
    switch (measure) {
    case BudgetCheck::Measure::kTotal:
        return "total";
    case BudgetCheck::Measure::kFolder:
        return "folder";
    case BudgetCheck::Measure::kMaxSide:
        return "max-side";
    case BudgetCheck::Measure::kGrowth:
        break;
    }
    return "growth";
}

namespace {

void SetMaxSide(BudgetCheck& check, const std::vector<const FileRow*>& rows) {
    for (const FileRow* row : rows) {
        const std::uint64_t side = std::max(row->info.width, row->info.height);
        if (side > check.valuePixels) {
            check.valuePixels = side;
            check.widestPath = row->path;
        }
        if (side > check.limitPixels)
            check.filesOverSide.push_back({row->path, side});
    }
    check.over = check.valuePixels > check.limitPixels;
}

// The folder a [[budget]] path counts the whole of: "dir" for "dir/**", "/dir/**", "dir/"
// or "/dir/" when dir holds no wildcard and the pattern is anchored (a bare "ui/" matches
// a folder ui at any depth). Nothing for any other pattern.
std::optional<std::string> FolderOfPattern(std::string_view text) {
    bool anchored = !text.empty() && text.front() == '/';
    if (anchored)
        text.remove_prefix(1);
    if (text.size() > 3 && text.substr(text.size() - 3) == "/**") {
        text.remove_suffix(3);
        anchored = true;
    } else if (text.size() > 1 && text.back() == '/') {
        text.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    if (text.find('/') != std::string_view::npos)
        anchored = true;
    if (!anchored || text.empty() || text.find_first_of("*?[\\") != std::string_view::npos)
        return std::nullopt;
    return std::string(text);
}

// The report's name for the folder that holds a file `below` it: the file's path less that.
std::string ReportFolder(const std::string& reportPath, std::string_view below) {
    if (reportPath.size() <= below.size() + 1)
        return {};
    const char separator = reportPath[reportPath.size() - below.size() - 1];
    if (separator != '/' && separator != '\\')
        return {};
    return reportPath.substr(0, reportPath.size() - below.size() - 1);
}

// The checks of the budget file's [[budget]] entries.
void AddFileBudgets(const Config& config, const std::vector<FileRow>& rows,
                    const BudgetContext& context, const BaselineComparison* comparison,
                    std::vector<BudgetCheck>& checks) {
    // Each row's path relative to the budget file's folder, made once for every budget.
    std::vector<std::pair<std::string, const FileRow*>> relative;
    for (const FileRow& row : rows) {
        if (!row.WasRead())
            continue;
        std::optional<std::string> path =
            RelativePath(Identity(row.path, context.currentFolder), config.folder);
        if (path && !path->empty())
            relative.emplace_back(std::move(*path), &row);
    }
    for (const ConfigBudget& budget : config.budgets) {
        const auto counts = [&](std::string_view path, Kind kind) {
            return (!budget.kind || *budget.kind == kind) && budget.path.Matches(path);
        };
        const std::optional<std::string> folder = FolderOfPattern(budget.path.Text());
        std::vector<const FileRow*> counted;
        double total = 0;
        std::string reportFolder;
        for (const auto& [path, row] : relative) {
            if (counts(path, row->kind)) {
                counted.push_back(row);
                total += row->kilobytes;
                if (folder && reportFolder.empty() && path.size() > folder->size() + 1)
                    reportFolder = ReportFolder(row->path, path.substr(folder->size() + 1));
            }
        }
        BudgetCheck check;
        check.name = budget.name;
        check.folder = reportFolder;
        check.severity = budget.severity;
        check.source = budget.source;
        if (budget.total) {
            BudgetCheck totalCheck = check;
            totalCheck.measure = BudgetCheck::Measure::kTotal;
            totalCheck.limit = *budget.total;
            totalCheck.value = total;
            totalCheck.over = totalCheck.value > totalCheck.limit;
            checks.push_back(totalCheck);
        }
        if (budget.maxSide) {
            BudgetCheck side = check;
            side.measure = BudgetCheck::Measure::kMaxSide;
            side.limitPixels = *budget.maxSide;
            SetMaxSide(side, counted);
            checks.push_back(side);
        }
        if (context.baseline == nullptr)
            continue;
        double before = 0;
        for (const BaselineFile& file : context.baseline->files) {
            const std::optional<Kind> kind = KindFromName(file.kind);
            if (!budget.path.Matches(file.path) || (budget.kind && kind != budget.kind))
                continue;
            before += file.kilobytes;
            // A file that could not be read now counts at its baseline size.
            if (comparison != nullptr &&
                std::binary_search(comparison->unreadable.begin(), comparison->unreadable.end(),
                                   file.path))
                total += file.kilobytes;
        }
        check.measure = BudgetCheck::Measure::kGrowth;
        check.value = total - before;
        if (budget.growth) {
            BudgetCheck growth = check;
            growth.limit = *budget.growth;
            growth.over = growth.value > growth.limit;
            checks.push_back(growth);
        }
        if (budget.growthPercent) {
            BudgetCheck growth = check;
            growth.limitPercent = *budget.growthPercent;
            growth.limit = before * *budget.growthPercent / 100;
            growth.over = growth.value > growth.limit;
            checks.push_back(growth);
        }
    }
}

} // namespace

std::vector<BudgetCheck> CheckBudgets(const ReportOptions& options,
                                      const std::vector<FileRow>& rows, const Totals& totals,
                                      const BaselineComparison* baseline,
                                      const BudgetContext& context) {
    const std::string_view currentFolder = context.currentFolder;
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
            if (below && !below->empty()) {
                check.value += row.kilobytes;
                if (check.folder.empty())
                    check.folder = ReportFolder(row.path, *below);
            }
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
    if (context.config != nullptr)
        AddFileBudgets(*context.config, rows, context, baseline, checks);
    return checks;
}

std::string BudgetLabel(const BudgetCheck& check) {
    if (check.measure == BudgetCheck::Measure::kFolder)
        return "folder " + check.name;
    if (check.source.file.empty())
        return check.name;
    return check.name + " " + MeasureName(check.measure);
}

std::string VerdictLine(const BudgetCheck& check) {
    std::string line = check.severity == Severity::kWarning ? "warning: " : "";
    line += "budget exceeded: ";
    if (!check.source.file.empty()) {
        line += check.name + " (" + check.source.file + ":" + std::to_string(check.source.line) +
                "): " + MeasureName(check.measure) + " ";
        if (check.measure == BudgetCheck::Measure::kMaxSide)
            return line + std::to_string(check.valuePixels) + " px > " +
                   std::to_string(check.limitPixels) + " px (" + check.widestPath + ")";
        line += ShortestDecimal(check.value) + " KB > " + ShortestDecimal(check.limit) + " KB";
        if (check.limitPercent)
            line += " (" + ShortestDecimal(*check.limitPercent) + "% of the baseline)";
        return line;
    }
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
