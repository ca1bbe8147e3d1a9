#include "report/run/read_rows.h"

#include "report/run/duplicate_files.h"

#include "report/console/console.h"
#include "report/console/progress.h"
#include "report/ignore/ignore_filter.h"
#include "report/paths/paths.h"
#include "report/walk/find_and_work.h"
#include "report/walk/run_reader.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <memory>

namespace {

// The warnings for the budget file's patterns that match none of the files found.
// identities: those of every file found, excluded or not.
std::vector<std::string> UnmatchedPatternWarnings(const ReportInputs& inputs,
                                                  const std::vector<std::string>& identities,
                                                  const std::vector<UnreadablePath>& unreadable,
                                                  const std::vector<std::string>& excludedFolders) {
    if (!inputs.warnUnmatched)
        return {};
    std::vector<std::string> paths;
    const auto add = [&](const std::string& identity) {
        std::optional<std::string> relative = RelativePath(identity, inputs.config->folder);
        if (relative && !relative->empty())
            paths.push_back(std::move(*relative));
    };
    for (const std::string& identity : identities)
        add(identity);
    for (const UnreadablePath& path : unreadable)
        add(Identity(path.path, inputs.currentFolder));
    return UnmatchedPatterns(*inputs.config, paths, excludedFolders);
}

// A run of files the walk found, and what became of them.
struct RowsOfRun {
    FileRun found;
    std::size_t firstRow = 0;            // the place of its first file among all the files found
    std::vector<std::string> identities; // the files', for the warnings of unmatched patterns
    std::vector<FileRow> rows;           // its rows, when it was read before their places were made
    std::uint64_t excluded = 0;
    std::uint64_t ignored = 0; // by git
};

// What git ignores below the PATHs, unless --no-ignore.
std::unique_ptr<IgnoreFilter> GitIgnores(const ReportOptions& options, const ReportInputs& inputs) {
    if (options.noIgnore)
        return nullptr;
    auto ignores = std::make_unique<IgnoreFilter>();
    for (const WalkRoot& root : inputs.roots) {
        if (root.isFolder && root.error.empty())
            ignores->AddRoot(Identity(root.typed, inputs.currentFolder));
    }
    return ignores;
}

} // namespace

std::vector<FileRow> ReadRows(const ReportOptions& options, const ReportInputs& inputs,
                              ReportData& data, std::vector<std::string>& warnings) {
    Progress progress(!options.quiet && StandardErrorIsTerminal());
    const std::unique_ptr<IgnoreFilter> ignores = GitIgnores(options, inputs);
    const bool needsIdentities = !inputs.rules.Empty() || inputs.config || ignores != nullptr;
    WalkResult walk;
    std::vector<std::string> excludedFolders; // relative to the budget file's folder
    std::uint64_t ignoredFolders = 0;
    // Every row has its place once the walk is done: a run read after that puts its rows
    // there, so that no thread need move them all once the reading is over.
    std::vector<FileRow> rows;
    std::atomic<FileRow*> places{nullptr};
    const unsigned threads = options.jobs > 0 ? options.jobs : DefaultThreadCount();
    std::deque<RowsOfRun> runs = FindAndWork<RowsOfRun>(
        threads,
        [&](const auto& add) {
            std::size_t found = 0;
            walk = Walk(
                inputs.roots,
                [&](FileRun&& files) {
                    const std::size_t count = files.files.size();
                    add(RowsOfRun{std::move(files), found, {}, {}, 0, 0});
                    found += count;
                    progress.found.store(found, std::memory_order_relaxed);
                },
                [&](const std::string& folder) {
                    const std::string identity = Identity(folder, inputs.currentFolder);
                    if (IsExcludedFolder(inputs, identity, excludedFolders))
                        return true;
                    if (ignores && ignores->IgnoresFolder(identity)) {
                        ++ignoredFolders;
                        return true;
                    }
                    return false;
                });
            progress.StartReading(found);
            rows.resize(found);
            places.store(rows.data(), std::memory_order_release);
        },
        [&] {
            return [&, files = RunReader(!options.baseRef.empty(), options.duplicates)](
                       RowsOfRun& run) mutable {
                FileRow* place = places.load(std::memory_order_acquire);
                if (place == nullptr)
                    run.rows.resize(run.found.files.size());
                place = place != nullptr ? place + run.firstRow : run.rows.data();
                for (FoundFile& file : run.found.files) {
                    FileRow& row = *place++;
                    Kind kind = inputs.defaultKind;
                    if (needsIdentities) {
                        std::string found = Identity(file.path, inputs.currentFolder);
                        const bool excluded = IsExcluded(inputs, found);
                        // A PATH that is a file is read even when git ignores it.
                        if (!excluded && ignores && file.belowAt != 0 &&
                            ignores->IgnoresFile(found)) {
                            ++run.ignored;
                            continue;
                        }
                        // Kept only for the warnings of patterns that match nothing: over
                        // 100,000 files they are a seventh of the run's memory.
                        const std::string& identity =
                            inputs.warnUnmatched ? run.identities.emplace_back(std::move(found))
                                                 : found;
                        if (excluded) {
                            ++run.excluded;
                            continue;
                        }
                        kind = KindOfFile(identity, inputs.rules, inputs.defaultKind);
                    }
                    const ImageFileResult read = files.Read(file, run.found.folder);
                    row = RowOfFile(std::move(file), read, kind);
                    if (const ImageHead* head = files.Head(); head != nullptr && row.WasRead())
                        row.headHash = HashOfStart(head->bytes, head->size);
                }
                progress.read.fetch_add(run.found.files.size(), std::memory_order_relaxed);
            };
        });
    progress.Stop();

    data.skipped = walk.skipped;
    std::vector<std::string> identities;
    for (RowsOfRun& run : runs) {
        data.excluded += run.excluded;
        data.ignoredFiles += run.ignored;
        std::move(run.identities.begin(), run.identities.end(), std::back_inserter(identities));
        std::move(run.rows.begin(), run.rows.end(),
                  rows.begin() + static_cast<std::ptrdiff_t>(run.firstRow));
    }
    runs.clear();
    if (data.excluded > 0 || data.ignoredFiles > 0) {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const FileRow& row) { return row.path.empty(); }),
                   rows.end());
    }
    data.excludedFolders = excludedFolders.size();
    data.ignoredFolders = ignoredFolders;
    warnings = UnmatchedPatternWarnings(inputs, identities, walk.unreadable, excludedFolders);
    for (const UnreadablePath& path : walk.unreadable) {
        if (!IsExcluded(inputs, Identity(path.path, inputs.currentFolder)))
            rows.push_back(UnreadableRow(path));
    }
    return rows;
}
