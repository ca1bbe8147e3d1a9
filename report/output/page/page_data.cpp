#include "report/output/page/page_data.h"

#include "report/paths/paths.h"

#include "estimate/number_text.h"
#include "report/budgets/budgets.h"
#include "report/budgets/verdict_text.h"
#include "report/output/findings.h"
#include "report/text/number_format.h"
#include "report/text/utf8.h"

#include <array>
#include <iterator>
#include <set>
#include <unordered_map>

namespace {

// A file's members in the data, in the order written: "fields" names them so that the page
// reads each by its name. The exact kilobytes come last, and only when the shown text does
// not read back to them.
enum FileField : std::size_t {
    kFolder,
    kName,
    kFormat,
    kWidth,
    kHeight,
    kKind,
    kShown,
    kFileBytes,
    kNotes,
    kKilobytes,
    kFileFieldCount
};
constexpr const char* kFileFieldNames[kFileFieldCount] = {
    "folder", "name",  "format",    "width", "height",
    "kind",   "shown", "fileBytes", "notes", "kilobytes"};

// Indices of distinct texts in the order they are first met.
class TextTable {
public:
    std::size_t IndexOf(const std::string& text) {
        const auto [it, added] = m_indices.emplace(text, m_texts.size());
        if (added)
            m_texts.push_back(text);
        return it->second;
    }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    std::unordered_map<std::string, std::size_t> m_indices;
    std::vector<std::string> m_texts;
};

// Folders as [parent, name]; each folder comes after its parent.
class FolderTable {
public:
    // The index of the folder that holds the file at path, or -1 for a file outside any.
    long FolderOf(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return -1;
        return IndexOf(path.substr(0, slash));
    }
    // The index of a folder that holds files, or -1.
    long Find(const std::string& folder) const {
        const auto found = m_indices.find(folder);
        return found == m_indices.end() ? -1 : found->second;
    }
    std::string Json() const {
        std::string json = "[";
        for (std::size_t i = 0; i < m_folders.size(); ++i) {
            json += i == 0 ? "" : ",";
            json += "[" + std::to_string(m_folders[i].parent) + "," +
                    ScriptSafeJsonString(m_folders[i].name) + "]";
        }
        return json + "]";
    }

private:
    struct Folder {
        long parent;
        std::string name;
    };

    long IndexOf(const std::string& folder) {
        const auto found = m_indices.find(folder);
        if (found != m_indices.end())
            return found->second;
        // A top folder keeps a leading '/' in its name: "/abs" has no parent "".
        const std::size_t slash = folder.rfind('/');
        Folder entry;
        if (slash == std::string::npos || slash == 0) {
            entry = {-1, folder};
        } else {
            entry = {IndexOf(folder.substr(0, slash)), folder.substr(slash + 1)};
        }
        const long index = static_cast<long>(m_folders.size());
        m_folders.push_back(std::move(entry));
        m_indices.emplace(folder, index);
        return index;
    }

    std::unordered_map<std::string, long> m_indices;
    std::vector<Folder> m_folders;
};

std::string JoinedNotes(const FileRow& row) {
    std::string joined;
    for (const std::string& note : NotesOf(row))
        joined += (joined.empty() ? "" : ", ") + note;
    return joined;
}

std::string StringList(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        json += (i == 0 ? "" : ",") + ScriptSafeJsonString(texts[i]);
    return json + "]";
}

using FileIndices = std::unordered_map<std::string, std::size_t>;

// The files over a max-side that an [[allow]] accepts: the page shows them as allowed.
using AllowedFiles = std::set<std::pair<const BudgetCheck*, std::string>>;

std::string BudgetJson(const BudgetCheck& check, const FileIndices& fileIndices,
                       const FolderTable& folders, const AllowedFiles& allowed) {
    const bool pixels = check.measure == BudgetCheck::Measure::kMaxSide;
    std::string json =
        "{\"name\":" + ScriptSafeJsonString(WithSlashes(check.name)) + ",\"measure\":\"" +
        MeasureName(check.measure) + "\",\"severity\":\"" +
        (check.severity == Severity::kWarning ? "warning" : "error") + "\",\"limit\":" +
        (pixels ? std::to_string(check.limitPixels) : ShortestDecimal(check.limit)) +
        ",\"value\":" + (pixels ? std::to_string(check.valuePixels) : ShortestDecimal(check.value));
    if (check.limitPercent)
        json += ",\"percent\":" + ShortestDecimal(*check.limitPercent);
    if (!check.source.file.empty())
        json += ",\"source\":" + ScriptSafeJsonString(WithSlashes(check.source.file) + ":" +
                                                      std::to_string(check.source.line));
    // The verdict as people read it, made where every human output makes it.
    json += ",\"text\":" + ScriptSafeJsonString(WithSlashes(NamedCheckText(check)));
    json += std::string(",\"over\":") + (check.over ? "true" : "false");
    const long folder = check.folder.empty() ? -1 : folders.Find(WithSlashes(check.folder));
    if (folder >= 0)
        json += ",\"folder\":" + std::to_string(folder);
    if (check.measure == BudgetCheck::Measure::kMaxSide) {
        // The page marks exactly the files the check found over, never a limit of its own.
        std::string over = "[";
        for (const FileOverSide& file : check.filesOverSide) {
            const auto found = fileIndices.find(file.path);
            if (found != fileIndices.end() && allowed.count({&check, file.path}) == 0)
                over += (over.size() > 1 ? "," : "") + std::to_string(found->second);
        }
        json += ",\"filesOver\":" + over + "]";
    }
    return json + "}";
}

std::string TotalJson(const Total& total) {
    return "[" + std::to_string(total.files) + "," + ShortestDecimal(total.kilobytes) + "," +
           ScriptSafeJsonString(ShownText(total.kilobytes)) + "]";
}

// [file, text] for each file a check of [checks] found, which the page marks as it marks a
// file over a max-side: each copy of a duplicate names the others.
std::string ChecksJson(const std::vector<Finding>& findings, const FileIndices& fileIndices) {
    std::string json = "[";
    const auto add = [&](const std::string& path, const std::string& text) {
        const auto found = fileIndices.find(path);
        if (found != fileIndices.end())
            json += (json.size() > 1 ? ",[" : "[") + std::to_string(found->second) + "," +
                    ScriptSafeJsonString(text) + "]";
    };
    for (const Finding& finding : findings) {
        if (finding.allowedBy != nullptr)
            continue;
        const char* severity = finding.severity == Severity::kError ? "" : " (warning)";
        if (finding.row != nullptr)
            add(finding.row->path, "not a power of two ([checks] npot)" + std::string(severity));
        if (finding.group == nullptr)
            continue;
        for (const std::string& path : finding.group->paths) {
            std::string others;
            for (const std::string& other : finding.group->paths) {
                if (&other != &path)
                    others += (others.empty() ? "" : ", ") + WithSlashes(other);
            }
            add(path, "identical to " + others + severity);
        }
    }
    return json + "]";
}

// [file, text] for each finding on a file that an [[allow]] accepts, which the page adds to
// the file's notes: "allowed max-side: full-screen art".
std::string AllowedJson(const std::vector<Finding>& findings, const FileIndices& fileIndices,
                        AllowedFiles& allowedFiles) {
    std::string json = "[";
    for (const Finding& finding : findings) {
        if (finding.allowedBy == nullptr)
            continue;
        std::vector<std::string> paths;
        if (!finding.reportPath.empty())
            paths.push_back(finding.reportPath);
        if (finding.group != nullptr)
            paths = finding.group->paths;
        if (finding.rule == Finding::Rule::kMaxSide)
            allowedFiles.insert({finding.check, finding.reportPath});
        for (const std::string& path : paths) {
            const auto found = fileIndices.find(path);
            if (found != fileIndices.end())
                json += (json.size() > 1 ? ",[" : "[") + std::to_string(found->second) + "," +
                        ScriptSafeJsonString(std::string("allowed ") + RuleId(finding.rule) + ": " +
                                             finding.allowedBy->reason) +
                        "]";
        }
    }
    return json + "]";
}

// The sizes as every other output writes them: the page shows these texts and sums nothing.
std::string FiguresJson(const WhatIfFigures& figures) {
    return ScriptSafeJsonString(ReadableSize(figures.kilobytes)) + "," +
           ScriptSafeJsonString(ReadableSize(figures.cappedKilobytes)) + "," +
           ScriptSafeJsonString(ReadableSize(figures.Saving()));
}

std::string WhatIfJson(const WhatIf& whatIf) {
    std::string json =
        ",\n\"whatIf\":{\"maxSide\":" + std::to_string(whatIf.maxSide) + ",\"folders\":[";
    for (std::size_t i = 0; i < whatIf.folders.size(); ++i)
        json += (i == 0 ? "[" : ",[") + ScriptSafeJsonString(whatIf.folders[i].path) + "," +
                FiguresJson(whatIf.folders[i].figures) + "]";
    return json + "],\"total\":[" + FiguresJson(whatIf.total) + "]}";
}

std::string DuplicatesJson(const std::vector<DuplicateGroup>& groups) {
    std::string json = ",\n\"duplicates\":[";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::vector<std::string> paths;
        for (const std::string& path : groups[i].paths)
            paths.push_back(WithSlashes(path));
        json += (i == 0 ? "[" : ",[") + StringList(paths) + "," +
                ScriptSafeJsonString(ReadableSize(groups[i].kilobytesEach)) + "," +
                ScriptSafeJsonString(ReadableSize(groups[i].kilobytesWasted)) + "]";
    }
    return json + "]";
}

} // namespace

void WritePageData(const ReportData& data, TextOutput& out) {
    TextTable formats, notes;
    notes.IndexOf("");
    FolderTable folders;
    FileIndices fileIndices;
    // Files first, straight to the output, so that a large report is never held twice; the
    // tables they index follow.
    out.Append("{\"fields\":" +
               StringList(std::vector<std::string>(std::begin(kFileFieldNames),
                                                   std::end(kFileFieldNames))) +
               ",\n\"files\":[");
    std::string unreadable = "[";
    std::size_t fileCount = 0;
    std::array<std::string, kFileFieldCount> members; // kept, so that each file reuses them
    for (const FileRow& row : data.rows) {
        const std::string path = WithSlashes(row.path);
        if (!row.WasRead()) {
            unreadable += (unreadable.size() > 1 ? ",[" : "[") + ScriptSafeJsonString(path) + "," +
                          ScriptSafeJsonString(row.error) + "]";
            continue;
        }
        fileIndices.emplace(row.path, fileCount);
        const long folder = folders.FolderOf(path);
        const std::size_t slash = path.rfind('/');
        const std::string name =
            folder < 0 ? path : path.substr(slash == std::string::npos ? 0 : slash + 1);
        members[kFolder] = std::to_string(folder);
        members[kName] = ScriptSafeJsonString(name);
        members[kFormat] = std::to_string(formats.IndexOf(ImageFormatName(row.info.format)));
        members[kWidth] = std::to_string(row.info.width);
        members[kHeight] = std::to_string(row.info.height);
        members[kKind] = std::to_string(static_cast<int>(row.kind));
        members[kShown] = ScriptSafeJsonString(row.shown);
        members[kFileBytes] = std::to_string(row.fileBytes);
        members[kNotes] = std::to_string(notes.IndexOf(JoinedNotes(row)));
        if (ParseSize(row.shown) != row.kilobytes)
            members[kKilobytes] = ShortestDecimal(row.kilobytes);
        else
            members[kKilobytes].clear();
        std::string file = fileCount == 0 ? "\n[" : ",\n[";
        for (std::size_t i = 0; i < kFileFieldCount && !members[i].empty(); ++i)
            file += (i == 0 ? "" : ",") + members[i];
        out.Append(file + "]");
        ++fileCount;
    }
    unreadable += "]";

    std::vector<std::string> kindNames;
    std::string byKind = "[";
    for (const Kind kind : kAllKinds) {
        kindNames.push_back(KindName(kind));
        byKind += (byKind.size() > 1 ? "," : "") + TotalJson(data.totals.Of(kind));
    }
    byKind += "]";

    out.Append("],\n\"kinds\":" + StringList(kindNames) +
               ",\n\"formats\":" + StringList(formats.Texts()) +
               ",\n\"notes\":" + StringList(notes.Texts()) + ",\n\"folders\":" + folders.Json());
    out.Append(",\n\"unreadable\":" + unreadable + ",\n\"skipped\":" +
               std::to_string(data.skipped) + ",\n\"total\":" + TotalJson(data.totals.all) +
               ",\n\"byKind\":" + byKind + ",\n\"budgets\":[");
    const std::vector<Finding> findings =
        data.checks.Any() || !data.allows.empty() ? FindingsOf(data) : std::vector<Finding>{};
    AllowedFiles allowedFiles;
    const std::string allowed = AllowedJson(findings, fileIndices, allowedFiles);
    for (std::size_t i = 0; i < data.budgets.size(); ++i)
        out.Append((i == 0 ? "" : ",") +
                   BudgetJson(data.budgets[i], fileIndices, folders, allowedFiles));
    out.Append("]");
    if (data.checks.Any())
        out.Append(",\n\"checks\":" + ChecksJson(findings, fileIndices));
    if (!data.allows.empty())
        out.Append(",\n\"allowed\":" + allowed);
    if (data.baseline) {
        const BaselineComparison& baseline = *data.baseline;
        std::string added = "[", removed = "[", changed = "[";
        // Added and changed files are files of this run, so each has its index.
        for (const ComparedFile& file : baseline.added)
            added += (added.size() > 1 ? "," : "") + std::to_string(fileIndices.at(file.path));
        // [path, kilobytes before]
        for (const ComparedFile& file : baseline.removed)
            removed += (removed.size() > 1 ? ",[" : "[") +
                       ScriptSafeJsonString(WithSlashes(file.path)) + "," +
                       ShortestDecimal(file.kilobytes) + "]";
        for (const BaselineChange& change : baseline.changed)
            changed += (changed.size() > 1 ? ",[" : "[") +
                       std::to_string(fileIndices.at(change.path)) + "," +
                       ShortestDecimal(change.before) + "]";
        out.Append(",\n\"baseline\":{\"before\":" + ShortestDecimal(baseline.totalBefore) +
                   ",\"after\":" + ShortestDecimal(baseline.totalAfter) +
                   ",\"change\":" + ShortestDecimal(baseline.change) + ",\"added\":" + added +
                   "],\"removed\":" + removed + "],\"changed\":" + changed + "]");
        if (baseline.base)
            out.Append(",\"base\":{\"ref\":" + ScriptSafeJsonString(baseline.base->ref) +
                       ",\"commit\":" + ScriptSafeJsonString(baseline.base->commit) +
                       ",\"mergeBase\":" + (baseline.base->mergeBase ? "true" : "false") + "}");
        out.Append("}");
    }
    if (!data.profile.empty())
        out.Append(",\n\"profile\":" + ScriptSafeJsonString(data.profile));
    if (data.whatIf)
        out.Append(WhatIfJson(*data.whatIf));
    if (data.duplicates)
        out.Append(DuplicatesJson(*data.duplicates));
    out.Append("}");
}
