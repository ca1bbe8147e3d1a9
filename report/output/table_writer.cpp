#include "report/output/table_writer.h"

#include "report/budgets/budget_definition.h"
#include "report/budgets/verdict_text.h"
#include "report/output/aligned_columns.h"
#include "report/output/findings.h"
#include "report/text/number_format.h"
#include "report/text/shown_name.h"

namespace {

using Align = AlignedColumns::Align;

std::string JoinedNotes(const FileRow& row) {
    std::string notes;
    for (const std::string& note : NotesOf(row)) {
        if (!notes.empty())
            notes += ", ";
        notes += note;
    }
    return notes;
}

std::vector<std::string> FileCells(const FileRow& row) {
    return {row.path,
            ImageFormatName(row.info.format),
            std::to_string(row.info.width),
            std::to_string(row.info.height),
            KindName(row.kind),
            row.shown,
            ReadableSize(row.kilobytes),
            JoinedNotes(row)};
}

void WriteFiles(const ReportData& data, TextOutput& out) {
    AlignedColumns files({Align::kLeft, Align::kLeft, Align::kRight, Align::kRight, Align::kLeft,
                          Align::kRight, Align::kRight, Align::kLeft});
    const std::vector<std::string> header = {"PATH", "FORMAT", "WIDTH",  "HEIGHT",
                                             "KIND", "KB",     "MEMORY", "NOTES"};
    files.Measure(header);
    std::size_t count = 0;
    for (const FileRow& row : data.rows) {
        if (row.WasRead()) {
            files.Measure(FileCells(row));
            ++count;
        }
    }
    if (count == 0) {
        out.Append("No image files.\n");
        return;
    }
    files.WriteRow(header, out);
    for (const FileRow& row : data.rows) {
        if (row.WasRead())
            files.WriteRow(FileCells(row), out);
    }
}

void WriteUnreadable(const ReportData& data, TextOutput& out) {
    AlignedColumns unreadable({Align::kLeft, Align::kLeft}, "  ");
    std::size_t count = 0;
    for (const FileRow& row : data.rows) {
        if (!row.WasRead()) {
            unreadable.Measure({row.path, row.error});
            ++count;
        }
    }
    if (count == 0)
        return;
    out.Append("\nUnreadable (" + std::to_string(count) + "):\n");
    for (const FileRow& row : data.rows) {
        if (!row.WasRead())
            unreadable.WriteRow({row.path, row.error}, out);
    }
}

void WriteTotals(const ReportData& data, TextOutput& out) {
    out.Append(data.profile.empty()
                   ? "\nTotals:\n"
                   : "\nTotals, as profile " + ShownName(data.profile) + " holds the files:\n");
    AlignedColumns totals({Align::kLeft, Align::kRight, Align::kRight, Align::kRight}, "  ");
    std::vector<std::vector<std::string>> rows = {{"KIND", "FILES", "KB", "MEMORY"}};
    const auto add = [&](const char* name, const Total& total) {
        rows.push_back({name, std::to_string(total.files), ShownText(total.kilobytes),
                        ReadableSize(total.kilobytes)});
    };
    for (Kind kind : kAllKinds) {
        if (data.totals.Of(kind).files > 0)
            add(KindName(kind), data.totals.Of(kind));
    }
    add("all", data.totals.all);
    totals.WriteAll(rows, out);
    out.Append("  skipped: " + std::to_string(data.skipped) +
               " (not image files by their extension, or links to folders)\n");
    if (data.excluded > 0 || data.excludedFolders > 0) {
        const std::string folders = data.excludedFolders == 0
                                        ? ""
                                        : ", and " + std::to_string(data.excludedFolders) +
                                              (data.excludedFolders == 1 ? " folder" : " folders") +
                                              " not listed";
        out.Append("  excluded: " + std::to_string(data.excluded) + folders +
                   " (by the budget file's exclude patterns)\n");
    }
    if (data.ignoredFiles > 0 || data.ignoredFolders > 0) {
        out.Append("  ignored by git: " + std::to_string(data.ignoredFiles) +
                   (data.ignoredFiles == 1 ? " file" : " files") + ", " +
                   std::to_string(data.ignoredFolders) +
                   (data.ignoredFolders == 1 ? " folder" : " folders") +
                   " (by .gitignore and git's exclude files; --no-ignore reads them)\n");
    }
}

void WriteBudgets(const ReportData& data, TextOutput& out) {
    if (data.budgets.empty())
        return;
    out.Append("\nBudgets:\n");
    // Limits read as they were written, whose lengths vary: left-aligned after the sign.
    AlignedColumns budgets(
        {Align::kLeft, Align::kLeft, Align::kRight, Align::kLeft, Align::kLeft, Align::kLeft},
        "  ");
    std::vector<std::vector<std::string>> rows;
    const std::vector<Finding> findings =
        data.allows.empty() ? std::vector<Finding>{} : FindingsOf(data);
    for (const BudgetCheck& check : data.budgets) {
        const char* over = check.severity == Severity::kWarning ? "warn" : "OVER";
        if (check.over && !findings.empty() && WhollyAllowed(findings, check))
            over = "allow";
        const bool pixels = check.measure == BudgetCheck::Measure::kMaxSide;
        const std::string name = BudgetLabel(check);
        const std::string value = ValueText(check);
        const std::string limit = LimitText(check);
        const std::string detail =
            pixels && !check.widestPath.empty() ? "(" + check.widestPath + ")" : "";
        rows.push_back(
            {check.over ? over : "ok", name, value, check.over ? ">" : "<=", limit, detail});
    }
    budgets.WriteAll(rows, out);
}

// As the budgets' verdicts: each finding of [checks], "warn" or "FAIL" by its severity.
void WriteChecks(const ReportData& data, TextOutput& out) {
    out.Append("\nChecks:\n");
    AlignedColumns columns({Align::kLeft, Align::kLeft, Align::kLeft}, "  ");
    std::vector<std::vector<std::string>> rows;
    for (const Finding& finding : FindingsOf(data)) {
        if ((finding.row != nullptr || finding.group != nullptr) && finding.allowedBy == nullptr)
            rows.push_back({finding.severity == Severity::kWarning ? "warn" : "FAIL",
                            RuleId(finding.rule), FindingMessage(finding)});
    }
    if (rows.empty())
        out.Append("  every check passed\n");
    else
        columns.WriteAll(rows, out);
}

// Each finding an [[allow]] accepts, with its reason and the line that states it.
void WriteAllowed(const ReportData& data, TextOutput& out) {
    out.Append("\nAllowed:\n");
    AlignedColumns columns({Align::kLeft, Align::kLeft, Align::kLeft}, "  ");
    std::vector<std::vector<std::string>> rows;
    for (const Finding& finding : FindingsOf(data)) {
        if (finding.allowedBy != nullptr)
            rows.push_back(
                {RuleId(finding.rule), FindingMessage(finding),
                 finding.allowedBy->reason + " (" + StatedAtText(finding.allowedBy->source) + ")"});
    }
    if (rows.empty())
        out.Append("  no finding\n");
    else
        columns.WriteAll(rows, out);
}

std::string SignedSize(double kilobytes) {
    return (kilobytes > 0 ? "+" : "") + ReadableSize(kilobytes);
}

void WriteBaseline(const BaselineComparison& baseline, TextOutput& out) {
    out.Append("\nSince " + ComparedWithText(baseline) + CoveredText(baseline) + ": " +
               ReadableSize(baseline.totalBefore) + " -> " + ReadableSize(baseline.totalAfter) +
               " (" + SignedSize(baseline.change) + ")\n");
    AlignedColumns changes({Align::kLeft, Align::kLeft, Align::kLeft}, "  ");
    std::vector<std::vector<std::string>> rows;
    for (const ComparedFile& file : baseline.added)
        rows.push_back({"added", file.path, ReadableSize(file.kilobytes)});
    for (const ComparedFile& file : baseline.removed)
        rows.push_back({"removed", file.path, ReadableSize(file.kilobytes)});
    for (const BaselineChange& change : baseline.changed)
        rows.push_back({"changed", change.path,
                        ReadableSize(change.before) + " -> " + ReadableSize(change.after) + " (" +
                            SignedSize(change.after - change.before) + ")"});
    for (const std::string& path : baseline.unreadable)
        rows.push_back({"unreadable", path, "counted at its baseline size"});
    for (const ComparedFile& file : baseline.unknownBefore)
        rows.push_back({"base unknown", file.path, "counted at its size now"});
    if (rows.empty())
        out.Append("  no file added, removed or changed\n");
    else
        changes.WriteAll(rows, out);
}

void WriteWhatIf(const WhatIf& whatIf, TextOutput& out) {
    out.Append("\nWhat if no side were longer than " + std::to_string(whatIf.maxSide) + " px:\n");
    AlignedColumns columns({Align::kLeft, Align::kRight, Align::kRight, Align::kRight}, "  ");
    std::vector<std::vector<std::string>> rows = {{"FOLDER", "NOW", "CAPPED", "SAVING"}};
    const auto add = [&](const std::string& name, const WhatIfFigures& figures) {
        rows.push_back({name, ReadableSize(figures.kilobytes),
                        ReadableSize(figures.cappedKilobytes), ReadableSize(figures.Saving())});
    };
    for (const WhatIfFolder& folder : whatIf.folders)
        add(folder.path, folder.figures);
    add("all", whatIf.total);
    columns.WriteAll(rows, out);
}

void WriteDuplicates(const std::vector<DuplicateGroup>& groups, TextOutput& out) {
    out.Append("\nDuplicates:\n");
    if (groups.empty())
        out.Append("  no two files have the same bytes\n");
    for (const DuplicateGroup& group : groups) {
        out.Append("  " + std::to_string(group.paths.size()) + " copies of " +
                   ReadableSize(group.kilobytesEach) + ", " + ReadableSize(group.kilobytesWasted) +
                   " wasted\n");
        for (const std::string& path : group.paths)
            out.Append("    " + ShownName(path) + "\n");
    }
}

} // namespace

void WriteTable(const ReportData& data, TextOutput& out) {
    WriteFiles(data, out);
    WriteUnreadable(data, out);
    WriteTotals(data, out);
    if (data.whatIf)
        WriteWhatIf(*data.whatIf, out);
    WriteBudgets(data, out);
    if (data.checks.Any())
        WriteChecks(data, out);
    if (!data.allows.empty())
        WriteAllowed(data, out);
    if (data.baseline)
        WriteBaseline(*data.baseline, out);
    if (data.duplicates)
        WriteDuplicates(*data.duplicates, out);
}
