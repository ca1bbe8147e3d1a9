/*
 * Turns budget definitions into checks that hold a value, a limit and whether the value is over.
 * CheckBudgets takes the budgets one by one through AddChecks, which gathers the rows a budget
 * counts, sums them, and appends one check per stated limit. One Identities object serves the
 * whole call, so paths are resolved once however many budgets there are. Growth comes from
 * GrowthOf and needs both a comparison and a baseline. Rows have to arrive in path order, because
 * the first of equals is the one kept as largest or widest.
 */
#include "report/budgets/budgets.h"

#include "report/text/number_format.h"
#include "report/paths/paths.h"

#include <algorithm>

// The containment is tested both ways: for the folder art/ui, a root art holds it, and a root
// art/ui/icons lies in it. Either way the report can have files there.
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
        // Growth leaves the switch for the return below it, which also ends the function for a
        // value outside the enum.
        break;
    }
    return "growth";
}

const char* MeasureKey(const BudgetCheck& check) {
    if (check.measure == BudgetCheck::Measure::kGrowth && check.limitPercent)
        return "growth-percent";
    return MeasureName(check.measure);
}

const char* SeverityName(Severity severity) {
    return severity == Severity::kWarning ? "warning" : "error";
}

namespace {

// Relies on valuePixels starting at 0 and on path order: the strict comparison keeps the first of
// equally wide files as widestPath. A side equal to the limit passes, so with 2048 px a file of
// 2048 is not listed and one of 2049 is.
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
    // A slash still inside the text anchors it as well: "art/ui/" has become "art/ui" here and is
    // accepted, but "ui/" has become "ui" and is turned down below.
    if (text.find('/') != std::string_view::npos)
        anchored = true;
    if (!anchored || text.empty() || text.find_first_of("*?[\\") != std::string_view::npos)
        return std::nullopt;
    return std::string(text);
}

// The identity of the folder a budget counts the whole of, if it counts one.
std::optional<std::string> WholeFolderOf(const BudgetDefinition& budget) {
    if (budget.scope == BudgetDefinition::Scope::kFolder)
        return budget.folder;
    if (budget.scope != BudgetDefinition::Scope::kPattern)
        return std::nullopt;
    const std::optional<std::string> folder = FolderOfPattern(budget.path.Text());
    if (!folder)
        return std::nullopt;
    // A pattern starts from the budget's own folder, not from the current one, so its folder is
    // resolved against that.
    return Identity(*folder, budget.folder);
}

// The report's name for the folder that holds a file `below` it: the file's path less that.
std::string ReportFolder(const std::string& reportPath, std::string_view below) {
    // A path no longer than the part below plus a separator has no folder in front to name.
    if (reportPath.size() <= below.size() + 1)
        return {};
    // For "art/ui/a.png" with "a.png" below, 12 - 5 - 1 = 6 is the index of the second slash, and
    // the first 6 characters, "art/ui", are the answer. Without a separator at that place the
    // lengths don't line up, and no name is given.
    const char separator = reportPath[reportPath.size() - below.size() - 1];
    if (separator != '/' && separator != '\\')
        return {};
    return reportPath.substr(0, reportPath.size() - below.size() - 1);
}

// The identities of the rows and of the baseline's files, made once for every budget.
class Identities {
public:
    // Keeps references only, so the rows and the context have to outlive this object.
    Identities(const std::vector<FileRow>& rows, const BudgetContext& context)
        : m_rows(rows), m_context(context) {}

    // Filled on first use, with an empty list standing for not yet made. Entry i belongs to row i,
    // which AddChecks relies on when it indexes both.
    const std::vector<std::string>& OfRows() {
        if (m_ofRows.empty() && !m_rows.empty()) {
            m_ofRows.reserve(m_rows.size());
            for (const FileRow& row : m_rows)
                m_ofRows.push_back(Identity(row.NamedPath(), m_context.currentFolder));
        }
        return m_ofRows;
    }

    // Dereferences the context's baseline, so it may be called only when there is one. Entry i
    // belongs to the baseline's file i.
    const std::vector<std::string>& OfBaseline() {
        const std::vector<BaselineFile>& files = m_context.baseline->files;
        if (m_ofBaseline.empty() && !files.empty()) {
            m_ofBaseline.reserve(files.size());
            for (const BaselineFile& file : files)
                m_ofBaseline.push_back(Identity(file.path, m_context.baselineFolder));
        }
        return m_ofBaseline;
    }

private:
    const std::vector<FileRow>& m_rows;
    const BudgetContext& m_context;
    std::vector<std::string> m_ofRows;
    std::vector<std::string> m_ofBaseline;
};

// The growth of the budget's files since the baseline, and their baseline total.
struct Growth {
    double change = 0;
    double before = 0;
};

// The total is a copy: unreadable files are added to it here without changing the value of the
// caller's total check. With 900 KB read now, 950 KB before and an unreadable file of 100 KB among
// those, growth is 900 + 100 - 950 = 50 KB; leaving that file out would show a shrinkage of 50 KB.
Growth GrowthOf(const BudgetDefinition& budget, double total, const BaselineComparison* comparison,
                const BudgetContext& context, Identities& identities) {
    // The comparison already holds these figures for the whole run.
    if (budget.scope == BudgetDefinition::Scope::kEverything)
        return {comparison->change, comparison->totalBefore};
    const std::vector<std::string>& identity = identities.OfBaseline();
    double before = 0;
    for (std::size_t i = 0; i < context.baseline->files.size(); ++i) {
        const BaselineFile& file = context.baseline->files[i];
        if (!BudgetCounts(budget, identity[i], KindFromName(file.kind)))
            continue;
        before += file.kilobytes;
        // A file that could not be read now counts at its baseline size.
        if (std::binary_search(comparison->unreadable.begin(), comparison->unreadable.end(),
                               file.path))
            total += file.kilobytes;
    }
    return {total - before, before};
}

void AddChecks(const BudgetDefinition& budget, const std::vector<FileRow>& rows,
               const Totals& totals, const BaselineComparison* comparison,
               const BudgetContext& context, Identities& identities,
               std::vector<BudgetCheck>& checks) {
    const bool everything = budget.scope == BudgetDefinition::Scope::kEverything;
    std::vector<const FileRow*> counted;
    // A budget on everything takes the run's total as given; the others start at 0 and add up
    // their rows in the loop.
    double total = everything ? totals.all.kilobytes : 0;
    const std::optional<std::string> wholeFolder = WholeFolderOf(budget);
    std::string reportFolder;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileRow& row = rows[i];
        // A row that was not read counts towards no figure, not even for a budget on everything.
        if (!row.WasRead() ||
            !(everything || BudgetCounts(budget, identities.OfRows()[i], row.kind)))
            continue;
        counted.push_back(&row);
        if (!everything)
            total += row.kilobytes;
        // The first counted row that yields a name settles it; until then each further row is
        // tried.
        if (wholeFolder && reportFolder.empty()) {
            const std::optional<std::string> below =
                RelativePath(identities.OfRows()[i], *wholeFolder);
            if (below && !below->empty())
                reportFolder = ReportFolder(row.path, *below);
        }
    }
    BudgetCheck check;
    check.name = ShownBudgetName(budget.name, budget.profile);
    check.profile = budget.profile;
    check.folder = reportFolder;
    const FileRow* largest = nullptr;
    for (const FileRow* row : counted) {
        if (largest == nullptr || row->kilobytes > largest->kilobytes)
            largest = row; // rows come in path order: the first of equals stays
    }
    if (largest != nullptr)
        check.largestPath = largest->path;
    check.severity = budget.severity;
    check.source = budget.source;
    // Both are needed: the comparison gives the unreadable files and the overall change, the
    // baseline gives the files a narrower budget is summed over.
    const bool compared = comparison != nullptr && context.baseline != nullptr;
    std::optional<Growth> growth;
    // Worked out for a plain total limit too, since that check reports its size before. A budget
    // with only a side limit skips it.
    if (compared && (budget.total || budget.growth || budget.growthPercent))
        growth = GrowthOf(budget, total, comparison, context, identities);
    if (budget.total) {
        BudgetCheck totalCheck = check;
        if (growth)
            totalCheck.before = growth->before;
        totalCheck.measure = budget.scope == BudgetDefinition::Scope::kFolder
                                 ? BudgetCheck::Measure::kFolder
                                 : BudgetCheck::Measure::kTotal;
        totalCheck.limit = budget.total->value;
        totalCheck.limitWritten = budget.total->written;
        totalCheck.value = total;
        totalCheck.over = totalCheck.value > totalCheck.limit;
        checks.push_back(totalCheck);
    }
    if (budget.maxSide) {
        BudgetCheck side = check;
        side.measure = BudgetCheck::Measure::kMaxSide;
        side.limitPixels = budget.maxSide->value;
        side.limitWritten = budget.maxSide->written;
        SetMaxSide(side, counted);
        checks.push_back(side);
    }
    // Past this point growth holds a value, because the condition that filled it covers both
    // growth limits.
    if (!compared || (!budget.growth && !budget.growthPercent))
        return;
    // The shared check takes on growth's figures only now, after the total and side checks have
    // made their copies of it.
    check.measure = BudgetCheck::Measure::kGrowth;
    check.value = growth->change;
    check.before = growth->before;
    if (budget.growth) {
        BudgetCheck limited = check;
        limited.limit = budget.growth->value;
        limited.limitWritten = budget.growth->written;
        limited.over = limited.value > limited.limit;
        checks.push_back(limited);
    }
    if (budget.growthPercent) {
        BudgetCheck limited = check;
        limited.limitPercent = budget.growthPercent->value;
        limited.limitWritten = budget.growthPercent->written;
        // With 2000 KB before and 5 percent, the limit is 100 KB: growth of 100 passes, 101 is
        // over. A baseline total of 0 gives a limit of 0, so growth of any size above 0 is over.
        limited.limit = growth->before * budget.growthPercent->value / 100;
        limited.over = limited.value > limited.limit;
        checks.push_back(limited);
    }
}

} // namespace

std::string ShownBudgetName(const std::string& name, const std::string& profile) {
    return profile.empty() ? name : name + " (profile " + profile + ")";
}

std::vector<BudgetCheck> CheckBudgets(const std::vector<BudgetDefinition>& budgets,
                                      const std::vector<FileRow>& rows, const Totals& totals,
                                      const BaselineComparison* baseline,
                                      const BudgetContext& context) {
    Identities identities(rows, context);
    std::vector<BudgetCheck> checks;
    for (const BudgetDefinition& budget : budgets)
        AddChecks(budget, rows, totals, baseline, context, identities, checks);
    return checks;
}

std::string BudgetLabel(const BudgetCheck& check) {
    if (check.measure == BudgetCheck::Measure::kFolder)
        return "folder " + check.name;
    // A budget from a file can yield several checks under one name, so the measure is added to
    // tell them apart.
    if (check.source.file.empty())
        return check.name;
    return check.name + " " + MeasureName(check.measure);
}
