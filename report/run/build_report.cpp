#include "report/run/build_report.h"

#include "report/paths/paths.h"
#include "report/run/read_rows.h"
#include "report/run/repository_top.h"

#include <algorithm>
#include <numeric>

namespace {

// Rows in byte order of their paths, which are unique. The walk mostly finds them in that
// order already. Otherwise their indices are sorted, which spares moving whole rows at each
// step, and the rows are then put in place cycle by cycle: a second copy of every row
// would cost much of the memory of a large report.
void SortByPath(std::vector<FileRow>& rows) {
    const auto byPath = [](const FileRow& a, const FileRow& b) { return a.path < b.path; };
    if (std::is_sorted(rows.begin(), rows.end(), byPath))
        return;
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return rows[a].path < rows[b].path; });
    // rows[i] is to become the row now at order[i]; order[i] == i marks a place filled.
    for (std::size_t start = 0; start < rows.size(); ++start) {
        if (order[start] == start)
            continue;
        FileRow held = std::move(rows[start]);
        std::size_t place = start;
        while (order[place] != start) {
            const std::size_t from = order[place];
            rows[place] = std::move(rows[from]);
            order[place] = place;
            place = from;
        }
        rows[place] = std::move(held);
        order[place] = place;
    }
}

} // namespace

ReportData BuildReport(const ReportOptions& options, const ReportInputs& inputs,
                       std::vector<std::string>& warnings) {
    ReportData data;
    data.currentFolder = inputs.currentFolder;
    data.repositoryTop =
        RepositoryTop(inputs.currentFolder, inputs.config ? &*inputs.config : nullptr);
    data.comment.key = options.commentKey;
    if (options.minChange) {
        data.comment.minChange = options.minChange->value;
        data.comment.minChangeWritten = options.minChange->written;
    }
    data.rows = ReadRows(options, inputs, data, warnings);
    SortByPath(data.rows);
    data.totals = AddUp(data.rows);
    // A run over a part of what the baseline holds is compared with that part only: the rest
    // is neither removed nor counted in any growth.
    std::optional<Baseline> covered;
    if (inputs.baseline) {
        std::vector<std::string> roots;
        for (const std::string& path : inputs.paths)
            roots.push_back(Identity(path, inputs.currentFolder));
        bool partial = false;
        covered = CoveredPart(*inputs.baseline, inputs.baselineFolder, roots, partial);
        std::vector<KeyedRow> keyed;
        keyed.reserve(data.rows.size());
        for (const FileRow& row : data.rows)
            keyed.push_back({BaselinePath(row.path, inputs), &row});
        data.baseline = CompareWithBaseline(*covered, std::move(keyed), data.totals.all.kilobytes);
        if (partial)
            data.baseline->covered = inputs.paths;
    }
    const BudgetContext context{inputs.currentFolder, covered ? &*covered : nullptr,
                                inputs.baselineFolder};
    data.budgets = CheckBudgets(inputs.budgets, data.rows, data.totals,
                                data.baseline ? &*data.baseline : nullptr, context);
    if (data.baseline) {
        // Files that are gone, or unreadable, are shown as the report shows its paths: from
        // the current folder, with the platform's separator.
        const auto fromHere = [&](std::string& path) {
            path = PathFrom(Identity(path, inputs.baselineFolder), inputs.currentFolder);
        };
        for (std::string& path : data.baseline->unreadable)
            fromHere(path);
        for (std::vector<ComparedFile>* list :
             {&data.baseline->removed, &data.baseline->unknownBefore}) {
            for (ComparedFile& file : *list)
                fromHere(file.path);
        }
    }
    if (options.sort == SortOrder::kSize) {
        // Largest first, ties and the rows that were not read in path order.
        std::sort(data.rows.begin(), data.rows.end(), [](const FileRow& a, const FileRow& b) {
            if (a.WasRead() != b.WasRead())
                return a.WasRead();
            if (a.WasRead() && a.kilobytes != b.kilobytes)
                return a.kilobytes > b.kilobytes;
            return a.path < b.path;
        });
    }
    return data;
}
