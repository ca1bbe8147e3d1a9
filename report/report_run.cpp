#include "report/report_run.h"

#include "report/command_line.h"
#include "report/console.h"
#include "report/folder_files.h"
#include "report/output/formats.h"
#include "report/output/output_file.h"
#include "report/parallel_for.h"
#include "report/progress.h"
#include "report/walk.h"

#include <algorithm>
#include <numeric>

namespace {

void Complain(const std::string& what) {
    WriteStandardError("tolvane-report: " + what + "\n");
}

// What the options name besides the PATHs, read before any image.
struct Inputs {
    RuleSet rules;
    std::optional<Baseline> baseline;
    std::vector<WalkRoot> roots;
};

// The usage error of the first input that is wrong, or nothing.
std::string ReadInputs(const ReportOptions& options, Inputs& inputs) {
    if (!options.rulesFile.empty()) {
        const WholeFile file = ReadWholeFile(options.rulesFile);
        if (!file.ok)
            return "--rules: cannot read " + options.rulesFile + ": " + file.error;
        RulesReading reading = ReadRules(file.text, options.rulesFile);
        if (!reading.error.empty())
            return reading.error;
        inputs.rules = std::move(reading.rules);
    }
    if (!options.baselineFile.empty()) {
        const WholeFile file = ReadWholeFile(options.baselineFile);
        if (!file.ok)
            return "--baseline: cannot read " + options.baselineFile + ": " + file.error;
        BaselineReading reading = ReadBaseline(file.text);
        if (!reading.error.empty())
            return "--baseline: " + options.baselineFile + ": " + reading.error;
        inputs.baseline = std::move(reading.baseline);
    }
    RootsChecking checking = CheckRoots(options.paths);
    if (!checking.usageError.empty())
        return checking.usageError;
    inputs.roots = std::move(checking.roots);
    // A folder budget that no path of the report can lie in would pass in silence for ever.
    for (const FolderBudget& budget : options.folderBudgets) {
        if (!FolderIsInReport(budget.folder, options.paths))
            return "--folder-budget: " + budget.folder +
                   " neither is a PATH nor lies in one or holds one, so no file of the report "
                   "can lie in it";
        const RootsChecking folder = CheckRoots({budget.folder});
        if (!folder.usageError.empty() || !folder.roots.front().isFolder)
            return "--folder-budget: no such folder: " + budget.folder;
    }
    return {};
}

std::vector<FileRow> ReadRows(const ReportOptions& options, const Inputs& inputs,
                              std::uint64_t& skipped) {
    Progress progress(!options.quiet && StandardErrorIsTerminal());
    WalkResult walk = Walk(inputs.roots, progress.found);
    skipped = walk.skipped;
    progress.StartReading(walk.files.size());

    // Each share of the work is a run of files in one folder; a thread keeps the folder open
    // while the shares it takes lie in it.
    constexpr std::size_t kFilesPerShare = 32;
    std::vector<std::size_t> shareStarts;
    for (std::size_t i = 0; i < walk.files.size(); ++i) {
        if (shareStarts.empty() || i - shareStarts.back() == kFilesPerShare ||
            walk.files[i].folder != walk.files[i - 1].folder)
            shareStarts.push_back(i);
    }
    shareStarts.push_back(walk.files.size());

    std::vector<FileRow> rows(walk.files.size());
    const unsigned threads = options.jobs > 0 ? options.jobs : DefaultThreadCount();
    ParallelFor(shareStarts.size() - 1, threads, [&] {
        return [&, files = FolderFiles(walk.folders)](std::size_t share) mutable {
            for (std::size_t i = shareStarts[share]; i < shareStarts[share + 1]; ++i) {
                const ImageFileResult read = files.Read(walk.files[i]);
                rows[i] =
                    RowOfFile(std::move(walk.files[i]), read, inputs.rules, options.defaultKind);
            }
            progress.read.fetch_add(shareStarts[share + 1] - shareStarts[share],
                                    std::memory_order_relaxed);
        };
    });
    progress.Stop();
    for (const UnreadablePath& path : walk.unreadable)
        rows.push_back(UnreadableRow(path));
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

ReportData BuildReport(const ReportOptions& options, const Inputs& inputs) {
    ReportData data;
    data.rows = ReadRows(options, inputs, data.skipped);
    SortByPath(data.rows);
    data.totals = AddUp(data.rows);
    if (inputs.baseline)
        data.baseline = CompareWithBaseline(*inputs.baseline, data.rows, data.totals.all.kilobytes);
    data.budgets =
        CheckBudgets(options, data.rows, data.totals, data.baseline ? &*data.baseline : nullptr);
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
    ReplacingFile replacing(file.path);
    TextOutput out([&](std::string_view chunk) { return replacing.Write(chunk); });
    WriteFormat(file.format, data, out);
    if (!out.Finish() || !replacing.Commit())
        return replacing.Error();
    return std::nullopt;
}

// GitHub shows a step's summary from the file this variable names, to which each step adds.
std::optional<std::string> AddStepSummary(const ReportData& data, std::string& path) {
    const std::optional<std::string> summary = EnvironmentValue("GITHUB_STEP_SUMMARY");
    if (!summary || summary->empty())
        return std::nullopt;
    path = *summary;
    std::string markdown;
    TextOutput out([&](std::string_view chunk) {
        markdown += chunk;
        return true;
    });
    WriteFormat(OutputFormat::kMarkdown, data, out);
    out.Finish();
    return AppendToFile(path, markdown);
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
    if (const std::string error = ReadInputs(options, inputs); !error.empty()) {
        Complain(error);
        return kExitUsageError;
    }

    const ReportData data = BuildReport(options, inputs);
    const bool written = WriteReport(data, options.format);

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
    bool over = false;
    for (const BudgetCheck& check : data.budgets) {
        if (check.over) {
            Complain(VerdictLine(check));
            over = true;
        }
    }
    if (over)
        return kExitOverBudget;
    return unreadable ? kExitUnreadable : kExitSuccess;
}
