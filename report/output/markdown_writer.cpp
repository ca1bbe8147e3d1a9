#include "report/output/markdown_writer.h"

#include "report/text/number_format.h"
#include "report/output/ci_paths.h"
#include "report/output/findings.h"
#include "report/text/shown_name.h"
#include "report/text/utf8.h"

#include <algorithm>

namespace {

// A path no longer than kMarkdownPathBytes, cut between whole characters.
std::string ShortPath(std::string_view path) {
    const std::string valid = ShownName(path);
    if (valid.size() <= kMarkdownPathBytes)
        return valid;
    const std::size_t keep = (kMarkdownPathBytes - 3) / 2;
    std::size_t head = 0;
    while (head + Utf8SequenceLength(valid, head) <= keep)
        head += Utf8SequenceLength(valid, head);
    std::size_t tail = valid.size() - keep;
    while (tail < valid.size() && (static_cast<unsigned char>(valid[tail]) & 0xC0) == 0x80)
        ++tail;
    return valid.substr(0, head) + "..." + valid.substr(tail);
}

// path: as CI tools name it.
std::string PathCell(std::string_view path) {
    return MarkdownText(ShortPath(path));
}

void Row(TextOutput& out, const std::vector<std::string>& cells) {
    out.Append("|");
    for (const std::string& cell : cells) {
        out.Append(" ");
        out.Append(cell);
        out.Append(" |");
    }
    out.Append("\n");
}

// A table's head: each column left-aligned, or right-aligned when its name ends in '>'.
void Head(TextOutput& out, const std::vector<std::string>& columns) {
    std::vector<std::string> names;
    std::string rule = "|";
    for (std::string name : columns) {
        const bool right = name.back() == '>';
        if (right)
            name.pop_back();
        names.push_back(name);
        rule += right ? "---:|" : "---|";
    }
    Row(out, names);
    out.Append(rule + "\n");
}

void More(TextOutput& out, std::size_t count, std::size_t shown, const char* what) {
    if (count > shown)
        out.Append("\nand " + std::to_string(count - shown) + " more " + what + "\n");
}

std::string Verdict(const BudgetCheck& check) {
    if (!check.over)
        return "ok";
    return check.severity == Severity::kError ? "**over**" : "over (warning)";
}

std::string Where(const ReportData& data, const BudgetCheck& check) {
    if (check.source.file.empty())
        return "command line";
    return MarkdownText(CiPath(data, check.source.file) + ":" + std::to_string(check.source.line));
}

void WriteVerdicts(const ReportData& data, TextOutput& out) {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const BudgetCheck& check : data.budgets) {
        if (check.over)
            ++(check.severity == Severity::kError ? errors : warnings);
    }
    std::size_t unreadable = 0;
    for (const FileRow& row : data.rows)
        unreadable += row.WasRead() ? 0u : 1u;

    std::vector<std::string> verdicts;
    if (errors > 0)
        verdicts.push_back(std::to_string(errors) + (errors == 1 ? " budget" : " budgets") +
                           " exceeded");
    if (warnings > 0)
        verdicts.push_back(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings"));
    if (verdicts.empty())
        verdicts.push_back(data.budgets.empty() ? "no budgets" : "every budget met");
    std::string headline = verdicts.front();
    for (std::size_t i = 1; i < verdicts.size(); ++i)
        headline += ", " + verdicts[i];
    out.Append("## Image memory: " + headline + "\n\n");
    std::string line = ReadableSize(data.totals.all.kilobytes) + " in " +
                       std::to_string(data.totals.all.files) +
                       (data.totals.all.files == 1 ? " image" : " images");
    if (unreadable > 0)
        line += "; " + std::to_string(unreadable) + " could not be read";
    out.Append(line + ".\n");
    if (data.budgets.empty())
        return;
    out.Append("\n");
    Head(out, {"Verdict", "Budget", "Value>", "Limit>", "Stated in"});
    for (const BudgetCheck& check : data.budgets) {
        Row(out, {Verdict(check), MarkdownText(BudgetLabel(check)), MarkdownText(ValueText(check)),
                  MarkdownText(LimitText(check)), Where(data, check)});
    }
}

void WriteTotals(const ReportData& data, TextOutput& out) {
    out.Append("\n### Totals\n\n");
    Head(out, {"Kind", "Files>", "KB>", "Memory>"});
    const auto add = [&](const std::string& name, const Total& total) {
        Row(out, {name, std::to_string(total.files), MarkdownText(ShownText(total.kilobytes)),
                  ReadableSize(total.kilobytes)});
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

void WriteLargest(const ReportData& data, TextOutput& out) {
    std::vector<const FileRow*> read;
    for (const FileRow& row : data.rows) {
        if (row.WasRead())
            read.push_back(&row);
    }
    if (read.empty())
        return;
    const std::size_t shown = std::min(read.size(), kMarkdownListLines);
    std::partial_sort(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(shown), read.end(),
                      [](const FileRow* a, const FileRow* b) {
                          if (a->kilobytes != b->kilobytes)
                              return a->kilobytes > b->kilobytes;
                          return a->path < b->path;
                      });
    out.Append("\n### Largest files\n\n");
    Head(out, {"Path", "Kind", "Width>", "Height>", "KB>", "Memory>"});
    for (std::size_t i = 0; i < shown; ++i) {
        const FileRow& row = *read[i];
        Row(out, {PathCell(CiPath(data, row.path)), KindName(row.kind),
                  std::to_string(row.info.width), std::to_string(row.info.height),
                  MarkdownText(row.shown), ReadableSize(row.kilobytes)});
    }
    More(out, read.size(), shown, "files");
}

void WriteFindings(const ReportData& data, TextOutput& out) {
    std::vector<Finding> overSide;
    std::vector<Finding> unreadable;
    for (Finding& finding : FindingsOf(data)) {
        if (finding.rule == Finding::Rule::kMaxSide)
            overSide.push_back(std::move(finding));
        else if (finding.rule == Finding::Rule::kUnreadable)
            unreadable.push_back(std::move(finding));
    }
    if (!overSide.empty()) {
        out.Append("\n### Files over a max-side\n\n");
        Head(out, {"Path", "Side>", "Limit>", "Budget"});
        const std::size_t shown = std::min(overSide.size(), kMarkdownListLines);
        for (std::size_t i = 0; i < shown; ++i) {
            const Finding& finding = overSide[i];
            Row(out, {PathCell(finding.path), std::to_string(finding.side) + " px",
                      std::to_string(finding.check->limitPixels) + " px",
                      MarkdownText(BudgetLabel(*finding.check))});
        }
        More(out, overSide.size(), shown, "files");
    }
    if (!unreadable.empty()) {
        out.Append("\n### Could not be read\n\n");
        Head(out, {"Path", "Reason"});
        const std::size_t shown = std::min(unreadable.size(), kMarkdownListLines);
        for (std::size_t i = 0; i < shown; ++i)
            Row(out, {PathCell(unreadable[i].path), MarkdownText(unreadable[i].reason)});
        More(out, unreadable.size(), shown, "files");
    }
}

std::string SignedSize(double kilobytes) {
    return (kilobytes > 0 ? "+" : "") + ReadableSize(kilobytes);
}

void WriteBaseline(const ReportData& data, const BaselineComparison& baseline, TextOutput& out) {
    out.Append("\n### Since the baseline" + MarkdownText(CoveredText(baseline)) + "\n\n" +
               ReadableSize(baseline.totalBefore) + " → " + ReadableSize(baseline.totalAfter) +
               " (" + SignedSize(baseline.change) + ").\n");
    const std::size_t count =
        baseline.added.size() + baseline.removed.size() + baseline.changed.size();
    if (count == 0) {
        out.Append("\nNo file added, removed or changed.\n");
        return;
    }
    out.Append("\n");
    Head(out, {"Change", "Path", "Before>", "After>"});
    std::size_t shown = 0;
    for (const BaselineChange& change : baseline.changed) {
        if (shown++ < kMarkdownListLines)
            Row(out, {SignedSize(change.after - change.before), PathCell(CiPath(data, change.path)),
                      ReadableSize(change.before), ReadableSize(change.after)});
    }
    for (const ComparedFile& file : baseline.added) {
        if (shown++ < kMarkdownListLines)
            Row(out,
                {"added", PathCell(CiPath(data, file.path)), "", ReadableSize(file.kilobytes)});
    }
    for (const ComparedFile& file : baseline.removed) {
        if (shown++ < kMarkdownListLines)
            Row(out,
                {"removed", PathCell(CiPath(data, file.path)), ReadableSize(file.kilobytes), ""});
    }
    More(out, count, kMarkdownListLines, "changes");
}

} // namespace

std::string MarkdownText(std::string_view text) {
    std::string escaped;
    for (const char c : ShownName(text)) {
        if (std::string_view("\\`*_[]<>|~&$@#:").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void WriteMarkdown(const ReportData& data, TextOutput& out) {
    WriteVerdicts(data, out);
    WriteTotals(data, out);
    WriteLargest(data, out);
    WriteFindings(data, out);
    if (data.baseline)
        WriteBaseline(data, *data.baseline, out);
}
