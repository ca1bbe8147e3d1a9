#include "report/run/build_report.h"

#include "report/base/base_files.h"
#include "report/base/base_ignores.h"
#include "report/paths/paths.h"
#include "report/run/duplicate_files.h"
#include "report/run/read_rows.h"
#include "report/run/repository_top.h"
#include "report/walk/find_and_work.h"

#include <algorithm>
#include <cassert>
#include <future>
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

BaseRequest RequestOf(const ReportOptions& options, const ReportInputs& inputs) {
    BaseRequest request;
    request.ref = options.baseRef;
    request.exact = options.baseExact;
    for (const WalkRoot& root : inputs.roots)
        request.roots.push_back(Identity(root.typed, inputs.currentFolder));
    request.folder =
        inputs.roots.front().isFolder ? request.roots.front() : ParentFolder(request.roots.front());
    return request;
}

// The rows, each with its path as the baseline names it. A row found below a PATH that is a
// folder is named from that folder's own baseline path, which spares making its identity:
// the walk writes the path below a PATH with no "." or ".." and one separator between
// names. A name that holds a backslash takes the long road, which makes it a separator.
std::vector<KeyedRow> KeyedRows(const ReportData& data, const ReportInputs& inputs) {
    struct Folder {
        std::string typed; // the start of the paths of the rows found below it
        std::string key;   // its own baseline path, with a '/' after it unless empty
    };
    std::vector<Folder> folders;
    for (const WalkRoot& root : inputs.roots) {
        if (!root.isFolder)
            continue;
        const std::string typed = JoinBelow(root.typed, "");
        const std::string inside = BaselinePath(JoinBelow(root.typed, "x"), inputs);
        folders.push_back({typed, inside.substr(0, inside.size() - 1)});
    }
    std::vector<KeyedRow> keyed;
    keyed.reserve(data.rows.size());
    for (const FileRow& row : data.rows) {
        std::string key;
        for (const Folder& folder : folders) {
            const std::string_view path = row.path;
            if (path.size() <= folder.typed.size() ||
                path.compare(0, folder.typed.size(), folder.typed) != 0)
                continue;
            const std::string_view below = path.substr(folder.typed.size());
#ifdef _WIN32
            key = folder.key + WithSlashes(below);
#else
            if (below.find('\\') != std::string_view::npos)
                continue;
            key = folder.key;
            key += below;
#endif
            break;
        }
        if (key.empty())
            key = BaselinePath(row.path, inputs);
        assert(key == BaselinePath(row.path, inputs));
        keyed.push_back({std::move(key), &row});
    }
    return keyed;
}

// The commit's files as a baseline, its paths relative to the work tree's top.
std::string ReadBase(const BaseListing& listing, const ReportOptions& options,
                     const std::vector<KeyedRow>& keyed, ReportInputs& inputs,
                     StartedGit& objectReader, std::vector<std::string>& warnings) {
    BaseFilesContext context;
    context.objectReader = &objectReader;
    context.currentFolder = inputs.currentFolder;
    std::optional<BaseIgnores> ignores;
    if (!options.noIgnore) {
        std::vector<std::string> roots;
        for (const WalkRoot& root : inputs.roots)
            roots.push_back(WithSlashes(
                *RelativePath(Identity(root.typed, inputs.currentFolder), listing.top)));
        ignores.emplace(listing.top, std::move(roots));
    }
    const bool excludes = inputs.config && !inputs.config->exclude.empty();
    context.counted = [&](const std::string& belowTop) {
        if (excludes && IsExcluded(inputs, Identity(belowTop, listing.top)))
            return false;
        return !(ignores && ignores->Ignores(belowTop));
    };
    context.profile = inputs.profile;
    context.kindOf = [&](const std::string& belowTop) {
        return KindOfFile(Identity(belowTop, listing.top), inputs.rules, inputs.defaultKind);
    };
    BaseFiles files = ReadBaseFiles(listing, keyed, context);
    if (!files.error.empty())
        return files.error;
    warnings.insert(warnings.end(), files.warnings.begin(), files.warnings.end());
    inputs.baseline = std::move(files.baseline);
    return {};
}

// Each run of budgets of one profile is checked on the rows as that profile holds them;
// those of no profile on the rows as the report shows them. A profile's figures are compared
// with no baseline, which holds the files as they are or as --profile held them.
std::vector<BudgetCheck> CheckEveryBudget(const ReportData& data, const ReportInputs& inputs,
                                          const BudgetContext& context) {
    const std::vector<BudgetDefinition>& budgets = inputs.budgets;
    const BudgetContext uncompared{context.currentFolder, nullptr, context.baselineFolder};
    std::vector<BudgetCheck> checks;
    std::vector<FileRow> held;
    const Profile* heldBy = nullptr;
    Totals heldTotals;
    for (std::size_t first = 0; first < budgets.size();) {
        const std::string& name = budgets[first].profile;
        std::size_t end = first + 1;
        while (end < budgets.size() && budgets[end].profile == name)
            ++end;
        const std::vector<BudgetDefinition> run(budgets.begin() +
                                                    static_cast<std::ptrdiff_t>(first),
                                                budgets.begin() + static_cast<std::ptrdiff_t>(end));
        std::vector<BudgetCheck> found;
        if (name.empty()) {
            found = CheckBudgets(run, data.rows, data.totals,
                                 data.baseline ? &*data.baseline : nullptr, context);
        } else if (inputs.profile != nullptr && inputs.profile->name == name) {
            found = CheckBudgets(run, data.rows, data.totals, nullptr, uncompared);
        } else {
            const Profile* profile = ProfileNamed(inputs.config->profiles, name);
            if (profile != heldBy) {
                held = data.rows;
                ApplyProfile(held, profile, inputs.currentFolder);
                heldTotals = AddUp(held);
                heldBy = profile;
            }
            found = CheckBudgets(run, held, heldTotals, nullptr, uncompared);
        }
        checks.insert(checks.end(), std::make_move_iterator(found.begin()),
                      std::make_move_iterator(found.end()));
        first = end;
    }
    return checks;
}

} // namespace

ReportData BuildReport(const ReportOptions& options, ReportInputs& inputs,
                       std::vector<std::string>& warnings, std::string& error) {
    ReportData data;
    data.currentFolder = inputs.currentFolder;
    data.repositoryTop =
        RepositoryTop(inputs.currentFolder, inputs.config ? &*inputs.config : nullptr);
    data.comment.key = options.commentKey;
    if (options.minChange) {
        data.comment.minChange = options.minChange->value;
        data.comment.minChangeWritten = options.minChange->written;
    }
    // git is asked of the commit while the walk goes on.
    std::future<BaseListing> listing;
    std::optional<StartedGit> objectReader;
    if (!options.baseRef.empty()) {
        const BaseRequest request = RequestOf(options, inputs);
        listing = std::async(std::launch::async, ListBase, request);
        // Started now, that git's start is not waited for once the walk is done.
        objectReader.emplace(request.folder, std::vector<std::string>{"cat-file", "--batch"});
    }
    data.rows = ReadRows(options, inputs, data, warnings);
    SortByPath(data.rows);
    if (inputs.profile != nullptr) {
        ApplyProfile(data.rows, inputs.profile, inputs.currentFolder);
        data.profile = inputs.profile->name;
    }
    data.totals = AddUp(data.rows);
    if (options.whatIfMaxSide)
        data.whatIf = WhatIfMaxSide(data.rows, *options.whatIfMaxSide);
    if (inputs.config) {
        data.checks = inputs.config->checks;
        data.allows = inputs.config->allows;
    }
    if (options.duplicates || data.checks.duplicates)
        data.duplicates = FindDuplicates(
            data.rows, options.jobs > 0 ? options.jobs : DefaultThreadCount(), warnings);
    std::vector<KeyedRow> keyed;
    std::optional<BaseCommit> base;
    if (listing.valid()) {
        const BaseListing listed = listing.get();
        if (!listed.error.empty()) {
            error = listed.error;
            return data;
        }
        inputs.baselineFolder = listed.top;
        keyed = KeyedRows(data, inputs);
        error = ReadBase(listed, options, keyed, inputs, *objectReader, warnings);
        if (!error.empty())
            return data;
        base = listed.commit;
    }
    // A run over a part of what the baseline holds is compared with that part only: the rest
    // is neither removed nor counted in any growth.
    std::optional<Baseline> covered;
    if (inputs.baseline) {
        std::vector<std::string> roots;
        for (const std::string& path : inputs.paths)
            roots.push_back(Identity(path, inputs.currentFolder));
        bool partial = false;
        // A commit's files were listed below the PATHs only.
        if (base)
            covered = std::move(*inputs.baseline);
        else
            covered = CoveredPart(*inputs.baseline, inputs.baselineFolder, roots, partial);
        if (keyed.empty())
            keyed = KeyedRows(data, inputs);
        data.baseline = CompareWithBaseline(*covered, std::move(keyed), data.totals.all.kilobytes);
        if (partial)
            data.baseline->covered = inputs.paths;
        data.baseline->base = base;
    }
    const BudgetContext context{inputs.currentFolder, covered ? &*covered : nullptr,
                                inputs.baselineFolder};
    data.budgets = CheckEveryBudget(data, inputs, context);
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
