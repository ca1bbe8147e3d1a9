#include "report/output/markdown_writer.h"

#include "report/budgets/budget_definition.h"
#include "report/budgets/verdict_text.h"
#include "report/output/ci_paths.h"
#include "report/output/findings.h"
#include "report/output/markdown_changes.h"
#include "report/text/number_format.h"

#include <algorithm>

namespace {

// The lists besides the changes': budgets, largest files, files over a max-side, files that
// could not be read.
constexpr std::size_t kOtherLists = 4;

std::string Verdict(const BudgetCheck& check, const std::vector<Finding>& findings) {
    if (!check.over)
        return "ok";
    if (WhollyAllowed(findings, check))
        return "allowed";
    return check.severity == Severity::kError ? "**over**" : "over (warning)";
}

std::string Where(const ReportData& data, const BudgetCheck& check) {
    if (check.source.file.empty())
        return "command line";
    return MarkdownCell(CiPath(data, check.source.file) + ":" + std::to_string(check.source.line));
}

// kilobytes in the unit the check's value is shown in.
std::string InUnitOf(const BudgetCheck& check, double kilobytes) {
    BudgetCheck other = check;
    other.value = kilobytes;
    other.over = kilobytes > check.limit;
    return ValueText(other);
}

// Before, after and change of a check, in its unit; empty cells for what it has not.
std::vector<std::string> ComparedCells(const BudgetCheck& check) {
    if (!check.before)
        return {"", MarkdownText(ValueText(check)), ""};
    const double before = *check.before;
    const bool growth = check.measure == BudgetCheck::Measure::kGrowth;
    const double after = growth ? before + check.value : check.value;
    const double change = after - before;
    return {MarkdownText(InUnitOf(check, before)), MarkdownText(InUnitOf(check, after)),
            MarkdownText((change > 0 ? "+" : "") + InUnitOf(check, change) +
                         PercentText(change, before))};
}

void WriteVerdicts(const ReportData& data, MarkdownRoom& room, TextOutput& out) {
    const std::vector<Finding> findings = FindingsOf(data);
    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const BudgetCheck& check : data.budgets) {
        if (check.over && !WhollyAllowed(findings, check))
            ++(check.severity == Severity::kError ? errors : warnings);
    }
    std::size_t unreadable = 0;
    for (const FileRow& row : data.rows)
        unreadable += row.WasRead() ? 0u : 1u;
    std::size_t failedChecks = 0;
    if (data.checks.Any()) {
        for (const Finding& finding : findings) {
            if ((finding.row != nullptr || finding.group != nullptr) &&
                finding.allowedBy == nullptr)
                ++(finding.severity == Severity::kError ? failedChecks : warnings);
        }
    }

    std::vector<std::string> verdicts;
    if (errors > 0)
        verdicts.push_back(std::to_string(errors) + (errors == 1 ? " budget" : " budgets") +
                           " exceeded");
    if (failedChecks > 0)
        verdicts.push_back(std::to_string(failedChecks) +
                           (failedChecks == 1 ? " check failed" : " checks failed"));
    if (warnings > 0)
        verdicts.push_back(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings"));
    if (verdicts.empty())
        verdicts.push_back(data.budgets.empty() ? "no budgets" : "every budget met");
    std::string headline = verdicts.front();
    for (std::size_t i = 1; i < verdicts.size(); ++i)
        headline += ", " + verdicts[i];
    out.Append("## Image memory: " + headline + "\n\n");
    std::string line = data.baseline ? ComparisonLine(*data.baseline) + "; "
                                     : ReadableSize(data.totals.all.kilobytes) + " in ";
    line +=
        std::to_string(data.totals.all.files) + (data.totals.all.files == 1 ? " image" : " images");
    if (unreadable > 0)
        line += data.baseline ? ", " : "; ";
    if (unreadable > 0)
        line += std::to_string(unreadable) + " could not be read";
    if (!data.profile.empty())
        line += "; as profile " + MarkdownText(data.profile) + " holds them";
    out.Append(line + ".\n");

    const std::vector<BudgetCheck>& checks = data.budgets;
    if (data.baseline) {
        room.WriteList(
            out,
            "\n" + MarkdownHead({"Verdict", "Budget", "Before>", "After>", "Change>", "Limit>",
                                 "Stated in"}),
            checks.size(), checks.size(),
            [&](std::size_t i) {
                const BudgetCheck& check = checks[i];
                std::vector<std::string> cells = {Verdict(check, findings),
                                                  MarkdownCell(BudgetLabel(check))};
                for (std::string& cell : ComparedCells(check))
                    cells.push_back(std::move(cell));
                cells.push_back(MarkdownText(LimitText(check)));
                cells.push_back(Where(data, check));
                return MarkdownRow(cells);
            },
            "budgets");
        return;
    }
    room.WriteList(
        out, "\n" + MarkdownHead({"Verdict", "Budget", "Value>", "Limit>", "Stated in"}),
        checks.size(), checks.size(),
        [&](std::size_t i) {
            const BudgetCheck& check = checks[i];
            return MarkdownRow({Verdict(check, findings), MarkdownCell(BudgetLabel(check)),
                                MarkdownText(ValueText(check)), MarkdownText(LimitText(check)),
                                Where(data, check)});
        },
        "budgets");
}

void WriteTotals(const ReportData& data, TextOutput& out) {
    out.Append("\n### Totals\n\n" + MarkdownHead({"Kind", "Files>", "KB>", "Memory>"}));
    const auto add = [&](const std::string& name, const Total& total) {
        out.Append(
            MarkdownRow({name, std::to_string(total.files),
                         MarkdownText(ShownText(total.kilobytes)), ReadableSize(total.kilobytes)}));
    };
    for (Kind kind : kAllKinds) {
        if (data.totals.Of(kind).files > 0)
            add(KindName(kind), data.totals.Of(kind));
    }
    add("**all**", data.totals.all);
    out.Append("\nSkipped: " + std::to_string(data.skipped) +
               ". Excluded: " + std::to_string(data.excluded) + "." +
               (data.excludedFolders == 0
                    ? ""
                    : " Excluded folders: " + std::to_string(data.excludedFolders) + ".") +
               "\n");
}

void WriteLargest(const ReportData& data, MarkdownRoom& room, TextOutput& out) {
    std::vector<const FileRow*> read;
    for (const FileRow& row : data.rows) {
        if (row.WasRead())
            read.push_back(&row);
    }
    const std::size_t shown = std::min(read.size(), kMarkdownListLines);
    std::partial_sort(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(shown), read.end(),
                      [](const FileRow* a, const FileRow* b) {
                          if (a->kilobytes != b->kilobytes)
                              return a->kilobytes > b->kilobytes;
                          return a->path < b->path;
                      });
    room.WriteList(
        out,
        "\n### Largest files\n\n" +
            MarkdownHead({"Path", "Kind", "Width>", "Height>", "KB>", "Memory>"}),
        read.size(), shown,
        [&](std::size_t i) {
            const FileRow& row = *read[i];
            return MarkdownRow({MarkdownCell(CiPath(data, row.path)), KindName(row.kind),
                                std::to_string(row.info.width), std::to_string(row.info.height),
                                MarkdownText(row.shown), ReadableSize(row.kilobytes)});
        },
        "files");
}

void WriteFindings(const ReportData& data, MarkdownRoom& room, TextOutput& out) {
    std::vector<Finding> overSide;
    std::vector<Finding> checks;
    std::vector<Finding> unreadable;
    std::vector<Finding> allowed;
    for (Finding& finding : FindingsOf(data)) {
        if (finding.allowedBy != nullptr)
            allowed.push_back(std::move(finding));
        else if (finding.rule == Finding::Rule::kMaxSide)
            overSide.push_back(std::move(finding));
        else if (finding.rule == Finding::Rule::kUnreadable)
            unreadable.push_back(std::move(finding));
        else if (finding.row != nullptr || finding.group != nullptr)
            checks.push_back(std::move(finding));
    }
    room.WriteList(
        out,
        "\n### Files over a max-side\n\n" + MarkdownHead({"Path", "Side>", "Limit>", "Budget"}),
        overSide.size(), kMarkdownListLines,
        [&](std::size_t i) {
            const Finding& finding = overSide[i];
            return MarkdownRow({MarkdownCell(finding.path), std::to_string(finding.side) + " px",
                                std::to_string(finding.check->limitPixels) + " px",
                                MarkdownCell(BudgetLabel(*finding.check))});
        },
        "files");
    if (data.checks.Any())
        room.WriteList(
            out, "\n### Checks\n\n" + MarkdownHead({"Verdict", "Check", "Finding"}), checks.size(),
            kMarkdownListLines,
            [&](std::size_t i) {
                const Finding& finding = checks[i];
                return MarkdownRow({finding.severity == Severity::kError ? "**failed**" : "warning",
                                    RuleId(finding.rule), MarkdownCell(FindingMessage(finding))});
            },
            "findings");
    if (!data.allows.empty())
        room.WriteList(
            out, "\n### Allowed\n\n" + MarkdownHead({"Check", "Finding", "Reason", "Allowed in"}),
            allowed.size(), kMarkdownListLines,
            [&](std::size_t i) {
                const Allow& allow = *allowed[i].allowedBy;
                return MarkdownRow(
                    {RuleId(allowed[i].rule), MarkdownCell(FindingMessage(allowed[i])),
                     MarkdownCell(allow.reason), MarkdownCell(StatedAtText(allow.source))});
            },
            "findings");
    room.WriteList(
        out, "\n### Could not be read\n\n" + MarkdownHead({"Path", "Reason"}), unreadable.size(),
        kMarkdownListLines,
        [&](std::size_t i) {
            return MarkdownRow(
                {MarkdownCell(unreadable[i].path), MarkdownCell(unreadable[i].reason)});
        },
        "files");
}

void WriteWhatIf(const ReportData& data, const WhatIf& whatIf, MarkdownRoom& room,
                 TextOutput& out) {
    const auto cells = [](std::string name, const WhatIfFigures& figures) {
        return MarkdownRow({std::move(name), ReadableSize(figures.kilobytes),
                            ReadableSize(figures.cappedKilobytes), ReadableSize(figures.Saving())});
    };
    room.WriteList(
        out,
        "\n### What if no side were longer than " + std::to_string(whatIf.maxSide) + " px\n\n" +
            MarkdownHead({"Folder", "Now>", "Capped>", "Saving>"}) + cells("**all**", whatIf.total),
        whatIf.folders.size(), kMarkdownListLines,
        [&](std::size_t i) {
            return cells(MarkdownCell(CiPath(data, whatIf.folders[i].path)),
                         whatIf.folders[i].figures);
        },
        "folders");
}

void WriteDuplicates(const ReportData& data, MarkdownRoom& room, TextOutput& out) {
    const std::vector<DuplicateGroup>& groups = *data.duplicates;
    room.WriteList(
        out, "\n### Duplicates\n\n" + MarkdownHead({"Copies>", "Each>", "Wasted>", "Paths"}),
        groups.size(), kMarkdownListLines,
        [&](std::size_t i) {
            std::string paths;
            for (const std::string& path : groups[i].paths)
                paths += (paths.empty() ? "" : "<br>") + MarkdownCell(CiPath(data, path));
            return MarkdownRow({std::to_string(groups[i].paths.size()),
                                ReadableSize(groups[i].kilobytesEach),
                                ReadableSize(groups[i].kilobytesWasted), paths});
        },
        "groups");
}

} // namespace

std::string CommentMarker(std::string_view key) {
    return key.empty() ? "<!-- tolvane-report -->\n"
                       : "<!-- tolvane-report:" + std::string(key) + " -->\n";
}

void WriteMarkdownSummary(const ReportData& data, TextOutput& out) {
    MarkdownRoom room(kOtherLists + (data.baseline ? kMarkdownChangeLists : 0) +
                      (data.whatIf ? 1 : 0) + (data.duplicates ? 1 : 0) +
                      (data.checks.Any() ? 1 : 0) + (data.allows.empty() ? 0 : 1));
    WriteVerdicts(data, room, out);
    if (data.baseline)
        WriteChanges(data, *data.baseline, room, out);
    WriteTotals(data, out);
    if (data.whatIf)
        WriteWhatIf(data, *data.whatIf, room, out);
    WriteLargest(data, room, out);
    WriteFindings(data, room, out);
    if (data.duplicates)
        WriteDuplicates(data, room, out);
}

void WriteMarkdown(const ReportData& data, TextOutput& out) {
    out.Append(CommentMarker(data.comment.key));
    WriteMarkdownSummary(data, out);
}
