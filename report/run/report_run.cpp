#include "report/run/report_run.h"

#include "report/run/command_line.h"
#include "report/budgets/verdict_text.h"
#include "report/config/config_discovery.h"
#include "report/console/console.h"
#include "report/run/explain.h"
#include "report/run/repository_top.h"
#include "report/walk/find_and_work.h"
#include "report/walk/folder_files.h"
#include "report/output/formats.h"
#include "report/output/github_step_summary.h"
#include "report/output/output_file.h"
#include "report/console/progress.h"
#include "report/walk/walk.h"
#include "report/text/shown_name.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <numeric>

namespace {

// A complaint is one line, whatever the names it holds.
void Complain(const std::string& what) {
    WriteStandardError("tolvane-report: " + ShownName(what) + "\n");
}

// What the options and the budget file name besides the images, read before any image.
struct Inputs {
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
    std::vector<std::string> warnings; // found before any image is read
    // The run reads all that the budget file covers: its patterns that match no file are
    // worth a warning.
    bool warnUnmatched = false;
};

// A report path as the baseline names it: relative to its folder, with '/'.
std::string BaselinePath(const std::string& reportPath, const Inputs& inputs) {
    return NormalisedRelative(
        PathFrom(Identity(reportPath, inputs.currentFolder), inputs.baselineFolder));
}

// A missing baseline is a first run, but the growth limits it leaves unchecked must be said,
// or a baseline named with a typo would pass every growth limit for ever.
std::vector<std::string> UncheckedGrowthWarnings(const Inputs& inputs) {
    std::vector<std::string> warnings;
    const auto warn = [&](const BudgetDefinition& budget, const char* measure) {
        const std::string label =
            budget.source.file.empty() ? budget.name : budget.name + " " + measure;
        warnings.push_back("baseline " + inputs.baselineFile + " does not exist: " + label + " (" +
                           StatedAtText(budget.source) + ") is not checked");
    };
    for (const BudgetDefinition& budget : inputs.budgets) {
        if (budget.growth)
            warn(budget, "growth");
        if (budget.growthPercent)
            warn(budget, "growth-percent");
    }
    return warnings;
}

// The usage error of the first input that is wrong, or nothing.
std::string ReadInputs(const ReportOptions& options, Inputs& inputs) {
    ConfigFinding finding = FindConfig(options.configFile, options.noConfig, inputs.currentFolder);
    if (!finding.error.empty())
        return finding.error;
    inputs.config = std::move(finding.config);
    const Config* config = inputs.config ? &*inputs.config : nullptr;
    // The budget file's own paths are relative to its folder: they are typed from here.
    const auto fromHere = [&](const std::string& path) {
        return PathFrom(Identity(path, config->folder), inputs.currentFolder);
    };

    inputs.paths = options.paths;
    if (inputs.paths.empty() && options.explain.empty()) {
        if (config == nullptr)
            return "PATH is required";
        for (const std::string& path : config->paths)
            inputs.paths.push_back(fromHere(path));
    }
    inputs.defaultKind = options.defaultKind;
    if (!options.kindGiven && config != nullptr && config->kind)
        inputs.defaultKind = *config->kind;

    if (!options.rulesFile.empty()) {
        const WholeFile file = ReadWholeFile(options.rulesFile);
        if (!file.ok)
            return "--rules: cannot read " + options.rulesFile + ": " + file.error;
        RulesReading reading =
            ReadRules(file.text, options.rulesFile,
                      ParentFolder(Identity(options.rulesFile, inputs.currentFolder)));
        if (!reading.error.empty())
            return reading.error;
        inputs.rules = std::move(reading.rules);
    }
    if (config != nullptr) {
        for (const Rule& rule : config->rules.Rules())
            inputs.rules.Add(rule);
    }
    inputs.budgets = CommandLineBudgets(options, inputs.currentFolder);
    if (config != nullptr)
        inputs.budgets.insert(inputs.budgets.end(), config->budgets.begin(), config->budgets.end());

    // The budget file's baseline is compared with once it exists; --baseline must exist.
    bool baselineMustExist = !options.baselineFile.empty();
    inputs.baselineFile = options.baselineFile;
    if (inputs.baselineFile.empty() && config != nullptr && !config->baseline.empty())
        inputs.baselineFile = fromHere(config->baseline);
    if (options.maxGrowth && inputs.baselineFile.empty())
        return "--max-growth needs --baseline, the report it is measured from";
    if (options.updateBaseline && inputs.baselineFile.empty())
        return "--update-baseline needs --baseline or a budget file's baseline, the file it "
               "writes";
    inputs.baselineFolder = config != nullptr ? config->folder
                            : inputs.baselineFile.empty()
                                ? inputs.currentFolder
                                : ParentFolder(Identity(inputs.baselineFile, inputs.currentFolder));
    if (!inputs.baselineFile.empty()) {
        const WholeFile file = ReadWholeFile(inputs.baselineFile);
        const std::string option = baselineMustExist ? "--baseline: " : "";
        // A baseline being made anew need not exist, nor be a report yet.
        baselineMustExist = baselineMustExist && !options.updateBaseline;
        if (!file.ok && (baselineMustExist || !file.missing))
            return option + "cannot read " + inputs.baselineFile + ": " + file.error;
        if (file.ok) {
            BaselineReading reading = ReadBaseline(file.text);
            if (!reading.error.empty() && !options.updateBaseline)
                return option + inputs.baselineFile + ": " + reading.error;
            if (reading.error.empty())
                inputs.baseline = std::move(reading.baseline);
        }
        if (inputs.baseline && !inputs.baseline->relativePaths) {
            // An older report: its paths were typed from the current folder.
            for (BaselineFile& entry : inputs.baseline->files)
                entry.path = BaselinePath(entry.path, inputs);
        }
    }
    if (!inputs.baselineFile.empty() && !inputs.baseline && !options.updateBaseline)
        inputs.warnings = UncheckedGrowthWarnings(inputs);
    if (!options.explain.empty())
        return {};
    if (config != nullptr) {
        inputs.warnUnmatched = options.paths.empty();
        for (const std::string& path : inputs.paths) {
            if (RelativePath(config->folder, Identity(path, inputs.currentFolder)))
                inputs.warnUnmatched = true;
        }
    }
    RootsChecking checking = CheckRoots(inputs.paths);
    if (!checking.usageError.empty())
        return checking.usageError;
    inputs.roots = std::move(checking.roots);
    // A folder budget that no path of the report can lie in would pass in silence for ever.
    for (const FolderBudget& budget : options.folderBudgets) {
        if (!FolderIsInReport(budget.folder, inputs.paths, inputs.currentFolder))
            return "--folder-budget: " + budget.folder +
                   " neither is a PATH nor lies in one or holds one, so no file of the report "
                   "can lie in it";
        const RootsChecking folder = CheckRoots({budget.folder});
        if (!folder.usageError.empty() || !folder.roots.front().isFolder)
            return "--folder-budget: no such folder: " + budget.folder;
    }
    return {};
}

// Whether an exclude pattern of the budget file matches every file the folder of that
// identity can hold, so that the walk need not enter it; such a folder's path relative to
// the budget file's folder is added to `excludedFolders`.
bool IsExcludedFolder(const Inputs& inputs, const std::string& identity,
                      std::vector<std::string>& excludedFolders) {
    if (!inputs.config || inputs.config->exclude.empty())
        return false;
    std::optional<std::string> relative = RelativePath(identity, inputs.config->folder);
    if (!relative || relative->empty())
        return false;
    for (const StatedPattern& exclude : inputs.config->exclude) {
        if (exclude.pattern.MatchesBelow(*relative) == Pattern::Below::kAll) {
            excludedFolders.push_back(std::move(*relative));
            return true;
        }
    }
    return false;
}

// Whether an exclude pattern of the budget file matches the file or folder of that identity.
bool IsExcluded(const Inputs& inputs, const std::string& identity) {
    if (!inputs.config || inputs.config->exclude.empty())
        return false;
    const std::optional<std::string> relative = RelativePath(identity, inputs.config->folder);
    if (!relative || relative->empty())
        return false;
    for (const StatedPattern& exclude : inputs.config->exclude) {
        if (exclude.pattern.Matches(*relative))
            return true;
    }
    return false;
}

// The warnings for the budget file's patterns that match none of the files found.
// identities: those of every file found, excluded or not.
std::vector<std::string> UnmatchedPatternWarnings(const Inputs& inputs,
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
struct FileRun {
    FoundFiles found;
    std::size_t firstRow = 0;            // the place of its first file among all the files found
    std::vector<std::string> identities; // the files', where rules or the budget file need them
    std::vector<FileRow> rows;           // its rows, when it was read before their places were made
    std::uint64_t excluded = 0;
};

// Reads the files while the walk goes on: each run of a folder's files is read by one
// thread, which keeps the folder open while the runs it takes lie in it. A file an exclude
// pattern matches is never opened; its place holds a row without a path until the end.
std::vector<FileRow> ReadRows(const ReportOptions& options, const Inputs& inputs, ReportData& data,
                              std::vector<std::string>& warnings) {
    Progress progress(!options.quiet && StandardErrorIsTerminal());
    const bool needsIdentities = !inputs.rules.Empty() || inputs.config;
    WalkResult walk;
    std::vector<std::string> excludedFolders; // relative to the budget file's folder
    // Every row has its place once the walk is done: a run read after that puts its rows
    // there, so that no thread need move them all once the reading is over.
    std::vector<FileRow> rows;
    std::atomic<FileRow*> places{nullptr};
    const unsigned threads = options.jobs > 0 ? options.jobs : DefaultThreadCount();
    std::deque<FileRun> runs = FindAndWork<FileRun>(
        threads,
        [&](const auto& add) {
            std::size_t found = 0;
            walk = Walk(
                inputs.roots,
                [&](FoundFiles&& files) {
                    const std::size_t count = files.files.size();
                    add(FileRun{std::move(files), found, {}, {}, 0});
                    found += count;
                    progress.found.store(found, std::memory_order_relaxed);
                },
                [&](const std::string& folder) {
                    return IsExcludedFolder(inputs, Identity(folder, inputs.currentFolder),
                                            excludedFolders);
                });
            progress.StartReading(found);
            rows.resize(found);
            places.store(rows.data(), std::memory_order_release);
        },
        [&] {
            return [&, files = FolderFiles()](FileRun& run) mutable {
                FileRow* place = places.load(std::memory_order_acquire);
                if (place == nullptr)
                    run.rows.resize(run.found.files.size());
                place = place != nullptr ? place + run.firstRow : run.rows.data();
                for (FoundFile& file : run.found.files) {
                    FileRow& row = *place++;
                    Kind kind = inputs.defaultKind;
                    if (needsIdentities) {
                        const std::string& identity =
                            run.identities.emplace_back(Identity(file.path, inputs.currentFolder));
                        if (IsExcluded(inputs, identity)) {
                            ++run.excluded;
                            continue;
                        }
                        kind = KindOfFile(identity, inputs.rules, inputs.defaultKind);
                    }
                    const ImageFileResult read = files.Read(file, run.found.folder);
                    row = RowOfFile(std::move(file), read, kind);
                }
                progress.read.fetch_add(run.found.files.size(), std::memory_order_relaxed);
            };
        });
    progress.Stop();

    data.skipped = walk.skipped;
    std::vector<std::string> identities;
    for (FileRun& run : runs) {
        data.excluded += run.excluded;
        std::move(run.identities.begin(), run.identities.end(), std::back_inserter(identities));
        std::move(run.rows.begin(), run.rows.end(),
                  rows.begin() + static_cast<std::ptrdiff_t>(run.firstRow));
    }
    runs.clear();
    if (data.excluded > 0) {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const FileRow& row) { return row.path.empty(); }),
                   rows.end());
    }
    data.excludedFolders = excludedFolders.size();
    warnings = UnmatchedPatternWarnings(inputs, identities, walk.unreadable, excludedFolders);
    for (const UnreadablePath& path : walk.unreadable) {
        if (!IsExcluded(inputs, Identity(path.path, inputs.currentFolder)))
            rows.push_back(UnreadableRow(path));
    }
    return rows;
}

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

ReportData BuildReport(const ReportOptions& options, const Inputs& inputs,
                       std::vector<std::string>& warnings) {
    ReportData data;
    data.currentFolder = inputs.currentFolder;
    data.repositoryTop =
        RepositoryTop(inputs.currentFolder, inputs.config ? &*inputs.config : nullptr);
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
        for (std::vector<std::string>* list :
             {&data.baseline->removed, &data.baseline->unreadable}) {
            for (std::string& path : *list)
                path = PathFrom(Identity(path, inputs.baselineFolder), inputs.currentFolder);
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

bool WriteReport(const ReportData& data, OutputFormat format) {
    TextOutput out(WriteStandardOutput);
    WriteFormat(format, data, out);
    return out.Finish();
}

// The reason the file could not be written, or nothing.
std::optional<std::string> WriteReportFile(const ReportData& data, const OutputFile& file) {
    return WriteWholeFile(file.path, [&](ReplacingFile& replacing) {
        TextOutput out([&](std::string_view chunk) { return replacing.Write(chunk); });
        WriteFormat(file.format, data, out);
        return out.Finish();
    });
}

// Writes the JSON report to the baseline file, its paths relative to the baseline's folder.
std::string UpdateBaseline(const ReportData& data, const Inputs& inputs) {
    ReportData baseline;
    baseline.rows.reserve(data.rows.size());
    for (const FileRow& row : data.rows) {
        baseline.rows.push_back(row);
        baseline.rows.back().path = BaselinePath(row.path, inputs);
    }
    std::sort(baseline.rows.begin(), baseline.rows.end(),
              [](const FileRow& a, const FileRow& b) { return a.path < b.path; });
    baseline.skipped = data.skipped;
    baseline.excluded = data.excluded;
    baseline.excludedFolders = data.excludedFolders;
    baseline.totals = data.totals;
    std::string text;
    TextOutput out([&](std::string_view chunk) {
        text += chunk;
        return true;
    });
    WriteFormat(OutputFormat::kJson, baseline, out);
    out.Finish();
    // The mark of relative paths goes first, where the writers need not know of it.
    text.insert(text.find('\n') + 1, kRelativePathsMember);
    const std::optional<std::string> error = WriteWholeFile(inputs.baselineFile, text);
    return error ? "cannot write " + inputs.baselineFile + ": " + *error : "";
}

} // namespace

int RunReport(const std::vector<std::string>& arguments) {
    PrepareStandardStreams();
    const CommandLine commandLine = ReadCommandLine(arguments);
    if (commandLine.outcome == CommandLine::Outcome::kPrintAndExit)
        return WriteStandardOutput(commandLine.text) ? kExitSuccess : kExitUnreadable;
    if (commandLine.outcome == CommandLine::Outcome::kUsageError) {
        Complain(commandLine.text);
        return kExitUsageError;
    }
    const ReportOptions& options = commandLine.options;
    Inputs inputs;
    inputs.currentFolder = CurrentFolder();
    if (const std::string error = ReadInputs(options, inputs); !error.empty()) {
        Complain(error);
        return kExitUsageError;
    }

    if (!options.explain.empty()) {
        const std::string from = options.kindGiven ? "from --kind"
                                 : inputs.config && inputs.config->kind
                                     ? "the default kind of " + inputs.config->file
                                     : "the default kind";
        const ExplainContext context{inputs.currentFolder,
                                     inputs.rules,
                                     inputs.defaultKind,
                                     from,
                                     inputs.config ? &*inputs.config : nullptr,
                                     inputs.budgets};
        return WriteStandardOutput(Explain(options.explain, context)) ? kExitSuccess
                                                                      : kExitUnreadable;
    }
    std::vector<std::string> warnings;
    const ReportData data = BuildReport(options, inputs, warnings);
    const bool written = WriteReport(data, options.format);
    if (options.updateBaseline) {
        if (const std::string error = UpdateBaseline(data, inputs); !error.empty()) {
            Complain(error);
            return kExitUnreadable;
        }
    }

    bool unreadable = false;
    for (const FileRow& row : data.rows) {
        if (!row.WasRead()) {
            Complain(row.path + ": " + row.error);
            unreadable = true;
        }
    }
    if (!written) {
        Complain("cannot write the report to standard output");
        unreadable = true;
    }
    for (const OutputFile& file : options.outputFiles) {
        if (const std::optional<std::string> error = WriteReportFile(data, file)) {
            Complain("cannot write " + file.path + ": " + *error);
            unreadable = true;
        }
    }
    if (options.format == OutputFormat::kGithub) {
        std::string summaryPath;
        if (const std::optional<std::string> error = AddStepSummary(data, summaryPath)) {
            Complain("cannot add the summary to " + summaryPath +
                     " (GITHUB_STEP_SUMMARY): " + *error);
            unreadable = true;
        }
    }
    for (const std::vector<std::string>* list : {&inputs.warnings, &warnings}) {
        for (const std::string& warning : *list)
            Complain("warning: " + warning);
    }
    bool over = false;
    for (const BudgetCheck& check : data.budgets) {
        if (check.over) {
            Complain(VerdictLine(check));
            over = over || check.severity == Severity::kError;
        }
    }
    if (over && !options.updateBaseline)
        return kExitOverBudget;
    return unreadable ? kExitUnreadable : kExitSuccess;
}
