#include "report/output/json_writer.h"

#include "report/output/findings.h"
#include "report/text/number_format.h"
#include "report/text/utf8.h"

namespace {

std::string Member(const char* name, const std::string& value) {
    return JsonString(name) + ": " + value;
}

std::string TotalObject(const Total& total) {
    return "{" + Member("files", std::to_string(total.files)) + ", " +
           Member("kilobytes", ShortestDecimal(total.kilobytes)) + ", " +
           Member("shown", JsonString(ShownText(total.kilobytes))) + "}";
}

std::string FileObject(const FileRow& row) {
    std::string notes = "[";
    for (const std::string& note : NotesOf(row)) {
        if (notes.size() > 1)
            notes += ", ";
        notes += JsonString(note);
    }
    notes += "]";
    // Only on a row a profile capped: the size of the file itself.
    const std::string cappedFrom =
        row.cappedFrom
            ? Member("capped_from",
                     "{" + Member("width", std::to_string(row.cappedFrom->width)) + ", " +
                         Member("height", std::to_string(row.cappedFrom->height)) + "}") +
                  ", "
            : "";
    return "{" + Member("path", JsonString(row.path)) + ", " +
           Member("format", JsonString(ImageFormatName(row.info.format))) + ", " +
           Member("width", std::to_string(row.info.width)) + ", " +
           Member("height", std::to_string(row.info.height)) + ", " + cappedFrom +
           Member("kind", JsonString(KindName(row.kind))) + ", " +
           Member("kilobytes", ShortestDecimal(row.kilobytes)) + ", " +
           Member("shown", JsonString(row.shown)) + ", " +
           Member("file_bytes", std::to_string(row.fileBytes)) + ", " + Member("notes", notes) +
           "}";
}

// Besides its name, a check says its measure, its severity and where it was stated, so that
// the limits of one budget can be told apart. stated_at has one shape:
// {"from": "file", "file": "tolvane.toml", "line": 9} or {"from": "command line"}.
std::string BudgetObject(const BudgetCheck& check) {
    const bool pixels = check.measure == BudgetCheck::Measure::kMaxSide;
    const std::string statedAt = check.source.file.empty()
                                     ? "{" + Member("from", "\"command line\"") + "}"
                                     : "{" + Member("from", "\"file\"") + ", " +
                                           Member("file", JsonString(check.source.file)) + ", " +
                                           Member("line", std::to_string(check.source.line)) + "}";
    return "{" + Member("name", JsonString(check.name)) + ", " +
           Member("measure", JsonString(MeasureKey(check))) + ", " +
           Member("severity", JsonString(SeverityName(check.severity))) + ", " +
           Member("stated_at", statedAt) + ", " +
           Member("limit",
                  pixels ? std::to_string(check.limitPixels) : ShortestDecimal(check.limit)) +
           ", " +
           Member("value",
                  pixels ? std::to_string(check.valuePixels) : ShortestDecimal(check.value)) +
           ", " + Member("over", check.over ? "true" : "false") + "}";
}

std::string DuplicateObject(const DuplicateGroup& group) {
    std::string paths = "[";
    for (const std::string& path : group.paths)
        paths += (paths.size() > 1 ? ", " : "") + JsonString(path);
    return "{" + Member("paths", paths + "]") + ", " +
           Member("kilobytes_each", ShortestDecimal(group.kilobytesEach)) + ", " +
           Member("kilobytes_wasted", ShortestDecimal(group.kilobytesWasted)) + "}";
}

// A finding of [checks], with the report's paths: the file, or a group's first path and the
// others.
std::string CheckObject(const Finding& finding) {
    std::string object = "{" + Member("rule", JsonString(RuleId(finding.rule))) + ", " +
                         Member("severity", JsonString(SeverityName(finding.severity))) + ", ";
    if (finding.allowedBy != nullptr)
        object += Member("allowed", JsonString(finding.allowedBy->reason)) + ", ";
    if (finding.row != nullptr)
        return object + Member("path", JsonString(finding.row->path)) + ", " +
               Member("width", std::to_string(finding.row->info.width)) + ", " +
               Member("height", std::to_string(finding.row->info.height)) + "}";
    const DuplicateGroup& group = *finding.group;
    std::string copies = "[";
    for (std::size_t i = 1; i < group.paths.size(); ++i)
        copies += (copies.size() > 1 ? ", " : "") + JsonString(group.paths[i]);
    return object + Member("path", JsonString(group.paths.front())) + ", " +
           Member("copies", copies + "]") + ", " +
           Member("kilobytes_wasted", ShortestDecimal(group.kilobytesWasted)) + "}";
}

// Writes `"name": [` ... `]` with one element per line, as `element(i)` gives it.
template <typename Element>
void WriteList(TextOutput& out, const char* indent, const char* name, std::size_t count,
               Element element) {
    out.Append(indent);
    out.Append(JsonString(name));
    if (count == 0) {
        out.Append(": []");
        return;
    }
    out.Append(": [\n");
    for (std::size_t i = 0; i < count; ++i) {
        out.Append(indent);
        out.Append("  ");
        out.Append(element(i));
        out.Append(i + 1 < count ? ",\n" : "\n");
    }
    out.Append(indent);
    out.Append("]");
}

void WriteBaseline(const BaselineComparison& baseline, TextOutput& out) {
    out.Append("  \"baseline\": {\n");
    out.Append("    " + Member("total_before", ShortestDecimal(baseline.totalBefore)) + ",\n");
    out.Append("    " + Member("total_after", ShortestDecimal(baseline.totalAfter)) + ",\n");
    out.Append("    " + Member("change", ShortestDecimal(baseline.change)) + ",\n");
    WriteList(out, "    ", "added", baseline.added.size(), [&](std::size_t i) {
        return "{" + Member("path", JsonString(baseline.added[i].path)) + ", " +
               Member("after", ShortestDecimal(baseline.added[i].kilobytes)) + "}";
    });
    out.Append(",\n");
    WriteList(out, "    ", "removed", baseline.removed.size(), [&](std::size_t i) {
        return "{" + Member("path", JsonString(baseline.removed[i].path)) + ", " +
               Member("before", ShortestDecimal(baseline.removed[i].kilobytes)) + "}";
    });
    out.Append(",\n");
    WriteList(out, "    ", "changed", baseline.changed.size(), [&](std::size_t i) {
        const BaselineChange& change = baseline.changed[i];
        return "{" + Member("path", JsonString(change.path)) + ", " +
               Member("before", ShortestDecimal(change.before)) + ", " +
               Member("after", ShortestDecimal(change.after)) + "}";
    });
    out.Append(",\n");
    WriteList(out, "    ", "unreadable", baseline.unreadable.size(),
              [&](std::size_t i) { return JsonString(baseline.unreadable[i]); });
    // Only when the base of a file could not be read: counted at its size now.
    if (!baseline.unknownBefore.empty()) {
        out.Append(",\n");
        WriteList(out, "    ", "unknown_before", baseline.unknownBefore.size(), [&](std::size_t i) {
            return "{" + Member("path", JsonString(baseline.unknownBefore[i].path)) + ", " +
                   Member("after", ShortestDecimal(baseline.unknownBefore[i].kilobytes)) + "}";
        });
    }
    // Only for a baseline read from git: the commit, and how it was chosen.
    if (baseline.base) {
        const BaseCommit& base = *baseline.base;
        out.Append(",\n    \"base\": {" + Member("ref", JsonString(base.ref)) + ", " +
                   Member("commit", JsonString(base.commit)) + ", " +
                   Member("chosen", base.mergeBase ? "\"merge-base\"" : "\"exact\"") + "}");
    }
    // Only for a run that covers a part of the baseline: the PATHs that part lies in.
    if (!baseline.covered.empty()) {
        out.Append(",\n");
        WriteList(out, "    ", "covered", baseline.covered.size(),
                  [&](std::size_t i) { return JsonString(baseline.covered[i]); });
    }
    out.Append("\n  }");
}

std::string WhatIfFiguresMembers(const WhatIfFigures& figures) {
    return Member("kilobytes", ShortestDecimal(figures.kilobytes)) + ", " +
           Member("capped_kilobytes", ShortestDecimal(figures.cappedKilobytes)) + ", " +
           Member("saving", ShortestDecimal(figures.Saving()));
}

void WriteWhatIf(const WhatIf& whatIf, TextOutput& out) {
    out.Append("  \"what_if\": {\n");
    out.Append("    " + Member("max_side", std::to_string(whatIf.maxSide)) + ",\n");
    WriteList(out, "    ", "folders", whatIf.folders.size(), [&](std::size_t i) {
        return "{" + Member("path", JsonString(whatIf.folders[i].path)) + ", " +
               WhatIfFiguresMembers(whatIf.folders[i].figures) + "}";
    });
    out.Append(",\n    " + Member("total", "{" + WhatIfFiguresMembers(whatIf.total) + "}"));
    out.Append("\n  }");
}

} // namespace

void WriteJson(const ReportData& data, TextOutput& out) {
    std::vector<const FileRow*> files;
    std::vector<const FileRow*> unreadable;
    for (const FileRow& row : data.rows)
        (row.WasRead() ? files : unreadable).push_back(&row);

    out.Append("{\n");
    if (!data.profile.empty())
        out.Append("  " + Member("profile", JsonString(data.profile)) + ",\n");
    WriteList(out, "  ", "files", files.size(),
              [&](std::size_t i) { return FileObject(*files[i]); });
    out.Append(",\n");
    WriteList(out, "  ", "unreadable", unreadable.size(), [&](std::size_t i) {
        return "{" + Member("path", JsonString(unreadable[i]->path)) + ", " +
               Member("error", JsonString(unreadable[i]->error)) + "}";
    });
    out.Append(",\n");
    out.Append("  " + Member("skipped", std::to_string(data.skipped)) + ",\n");
    if (data.excluded > 0)
        out.Append("  " + Member("excluded", std::to_string(data.excluded)) + ",\n");
    if (data.excludedFolders > 0)
        out.Append("  " + Member("excludedFolders", std::to_string(data.excludedFolders)) + ",\n");
    if (data.ignoredFiles > 0 || data.ignoredFolders > 0)
        out.Append("  " +
                   Member("ignored_by_git",
                          "{" + Member("files", std::to_string(data.ignoredFiles)) + ", " +
                              Member("folders", std::to_string(data.ignoredFolders)) + "}") +
                   ",\n");
    out.Append("  " + Member("total", TotalObject(data.totals.all)) + ",\n");

    std::vector<Kind> kinds;
    for (Kind kind : kAllKinds) {
        if (data.totals.Of(kind).files > 0)
            kinds.push_back(kind);
    }
    out.Append("  \"by_kind\": {");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        out.Append(i == 0 ? "\n    " : ",\n    ");
        out.Append(Member(KindName(kinds[i]), TotalObject(data.totals.Of(kinds[i]))));
    }
    out.Append(kinds.empty() ? "},\n" : "\n  },\n");

    WriteList(out, "  ", "budgets", data.budgets.size(),
              [&](std::size_t i) { return BudgetObject(data.budgets[i]); });
    // Only with [checks]: what they found.
    if (data.checks.Any()) {
        std::vector<Finding> checks;
        for (Finding& finding : FindingsOf(data)) {
            if (finding.row != nullptr || finding.group != nullptr)
                checks.push_back(std::move(finding));
        }
        out.Append(",\n");
        WriteList(out, "  ", "checks", checks.size(),
                  [&](std::size_t i) { return CheckObject(checks[i]); });
    }
    if (data.baseline) {
        out.Append(",\n");
        WriteBaseline(*data.baseline, out);
    }
    if (data.whatIf) {
        out.Append(",\n");
        WriteWhatIf(*data.whatIf, out);
    }
    if (data.duplicates) {
        out.Append(",\n");
        WriteList(out, "  ", "duplicates", data.duplicates->size(),
                  [&](std::size_t i) { return DuplicateObject((*data.duplicates)[i]); });
    }
    out.Append("\n}\n");
}
