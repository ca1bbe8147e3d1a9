#include "report/run/report_run.h"

#include "report/budgets/budget_definition.h"
#include "report/budgets/verdict_text.h"
#include "report/console/console.h"
#include "report/output/findings.h"
#include "report/output/formats.h"
#include "report/output/github_step_summary.h"
#include "report/output/output_file.h"
#include "report/run/build_report.h"
#include "report/run/command_line.h"
#include "report/run/explain.h"
#include "report/run/init_run.h"
#include "report/run/report_inputs.h"
#include "report/text/number_format.h"
#include "report/text/shown_name.h"

#include <algorithm>
#include <set>

namespace {

// A complaint is one line, whatever the names it holds.
void Complain(const std::string& what) {
    WriteStandardError("tolvane-report: " + ShownName(what) + "\n");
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
std::string UpdateBaseline(const ReportData& data, const ReportInputs& inputs) {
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
    baseline.ignoredFiles = data.ignoredFiles;
    baseline.ignoredFolders = data.ignoredFolders;
    baseline.totals = data.totals;
    baseline.profile = data.profile;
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

// One line for each check of [checks] that found something not allowed.
std::vector<std::string> CheckVerdicts(const ReportData& data,
                                       const std::vector<Finding>& findings) {
    std::size_t npot = 0;
    std::size_t duplicates = 0;
    double wasted = 0;
    for (const Finding& finding : findings) {
        if (finding.allowedBy != nullptr)
            continue;
        if (finding.row != nullptr)
            ++npot;
        if (finding.group != nullptr) {
            ++duplicates;
            wasted += finding.weight;
        }
    }
    std::vector<std::string> lines;
    const auto add = [&](const CheckSetting& setting, const std::string& what) {
        lines.push_back(StatedAtText(setting.source) + ": " + what +
                        (setting.severity == Severity::kError ? "" : " (warning)"));
    };
    if (npot > 0)
        add(*data.checks.npot, "[checks] npot: " + std::to_string(npot) +
                                   (npot == 1 ? " image is" : " images are") +
                                   " not a power of two");
    if (duplicates > 0)
        add(*data.checks.duplicates, "[checks] duplicates: " + std::to_string(duplicates) +
                                         (duplicates == 1 ? " group" : " groups") +
                                         " of identical files, " + ReadableSize(wasted) +
                                         " wasted");
    return lines;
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
    if (options.init)
        return RunInit(CurrentFolder());
    ReportInputs inputs;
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
                                     inputs.budgets,
                                     !options.noIgnore};
        return WriteStandardOutput(Explain(options.explain, context)) ? kExitSuccess
                                                                      : kExitUnreadable;
    }
    std::vector<std::string> warnings;
    std::string usageError;
    const ReportData data = BuildReport(options, inputs, warnings, usageError);
    if (!usageError.empty()) {
        Complain(usageError);
        return kExitUsageError;
    }
    const bool written = WriteReport(data, options.format);
    if (options.updateBaseline) {
        if (const std::string error = UpdateBaseline(data, inputs); !error.empty()) {
            Complain(error);
            return kExitUnreadable;
        }
    }

    const std::vector<Finding> findings = FindingsOf(data);
    // A file that could not be read fails the run unless an [[allow]] accepts it.
    std::set<std::string_view> allowedUnreadable;
    for (const Finding& finding : findings) {
        if (finding.rule == Finding::Rule::kUnreadable && finding.allowedBy != nullptr)
            allowedUnreadable.insert(finding.reportPath);
    }
    bool unreadable = false;
    for (const FileRow& row : data.rows) {
        if (!row.WasRead() && allowedUnreadable.count(row.path) == 0) {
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
    if (inputs.warnUnmatched) {
        // An [[allow]] that allows nothing is stale, or has a typo in its path.
        for (const Allow& allow : data.allows) {
            if (std::none_of(findings.begin(), findings.end(),
                             [&](const Finding& finding) { return finding.allowedBy == &allow; }))
                Complain("warning: " + StatedAtText(allow.source) +
                         ": [[allow]] allows no finding");
        }
    }
    for (const BudgetCheck& check : data.budgets) {
        if (check.over && !WhollyAllowed(findings, check))
            Complain(VerdictLine(check));
    }
    if (data.checks.Any()) {
        for (const std::string& line : CheckVerdicts(data, findings))
            Complain(line);
    }
    const bool over = FailsTheRun(findings);
    if (over && !options.updateBaseline)
        return kExitOverBudget;
    return unreadable ? kExitUnreadable : kExitSuccess;
}
