#include "report/budgets/baseline.h"

#include "report/paths/paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Json = nlohmann::json;

std::string ReadFiles(const Json& files, std::vector<BaselineFile>& into) {
    if (!files.is_array())
        return "\"files\" is not a list";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Json& file = files[i];
        const std::string where = "\"files\"[" + std::to_string(i) + "]";
        if (!file.is_object())
            return where + " is not an object";
        const auto path = file.find("path");
        const auto kilobytes = file.find("kilobytes");
        if (path == file.end() || !path->is_string())
            return where + " has no \"path\" text";
        if (kilobytes == file.end() || !kilobytes->is_number())
            return where + " has no \"kilobytes\" number";
        const auto kind = file.find("kind");
        // Written on any system, by hand, or by a version that kept paths as typed.
        into.push_back(
            {NormalisedRelative(path->get<std::string>()), kilobytes->get<double>(),
             kind != file.end() && kind->is_string() ? kind->get<std::string>() : std::string()});
    }
    return {};
}

} // namespace

BaselineReading ReadBaseline(std::string_view json) {
    BaselineReading reading;
    const Json report = Json::parse(json, nullptr, false);
    if (report.is_discarded())
        return {{}, "not JSON"};
    if (!report.is_object())
        return {{}, "not a report: no object"};
    const auto files = report.find("files");
    if (files == report.end())
        return {{}, "not a report: no \"files\""};
    if (std::string error = ReadFiles(*files, reading.baseline.files); !error.empty())
        return {{}, error};
    const auto total = report.find("total");
    if (total == report.end() || !total->is_object())
        return {{}, "not a report: no \"total\""};
    const auto kilobytes = total->find("kilobytes");
    if (kilobytes == total->end() || !kilobytes->is_number())
        return {{}, "\"total\" has no \"kilobytes\" number"};
    reading.baseline.totalKilobytes = kilobytes->get<double>();
    const auto relative = report.find("relative_paths");
    reading.baseline.relativePaths =
        relative != report.end() && relative->is_boolean() && relative->get<bool>();
    if (const auto profile = report.find("profile");
        profile != report.end() && profile->is_string())
        reading.baseline.profile = profile->get<std::string>();
    return reading;
}

Baseline CoveredPart(const Baseline& baseline, std::string_view folder,
                     const std::vector<std::string>& roots, bool& partial) {
    Baseline part;
    part.relativePaths = baseline.relativePaths;
    double total = 0;
    for (const BaselineFile& file : baseline.files) {
        const std::string identity = Identity(file.path, folder);
        const bool covered = std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
            return RelativePath(identity, root).has_value();
        });
        if (covered) {
            part.files.push_back(file);
            total += file.kilobytes;
        }
    }
    partial = part.files.size() < baseline.files.size();
    part.totalKilobytes = partial ? total : baseline.totalKilobytes;
    return part;
}

std::string BaseCommitText(const BaseCommit& base) {
    return base.ref + " (" + (base.mergeBase ? "merge-base " : "") + base.commit.substr(0, 7) + ")";
}

std::string ComparedWithText(const BaselineComparison& comparison) {
    return comparison.base ? BaseCommitText(*comparison.base) : "the baseline";
}

std::string CoveredText(const BaselineComparison& comparison) {
    if (comparison.covered.empty())
        return {};
    std::string text = ", its files in ";
    for (std::size_t i = 0; i < comparison.covered.size(); ++i)
        text += (i == 0 ? "" : ", ") + comparison.covered[i];
    return text + " only";
}

BaselineComparison CompareWithBaseline(const Baseline& baseline, std::vector<KeyedRow> rows,
                                       double totalAfter) {
    BaselineComparison comparison;
    comparison.totalBefore = baseline.totalKilobytes;

    std::vector<const BaselineFile*> before;
    before.reserve(baseline.files.size());
    for (const BaselineFile& file : baseline.files)
        before.push_back(&file);
    // Both are mostly in that order already, which is cheaper to tell than to sort.
    const auto beforeByPath = [](const BaselineFile* a, const BaselineFile* b) {
        return a->path < b->path;
    };
    if (!std::is_sorted(before.begin(), before.end(), beforeByPath))
        std::stable_sort(before.begin(), before.end(), beforeByPath);
    const auto rowsByKey = [](const KeyedRow& a, const KeyedRow& b) { return a.key < b.key; };
    if (!std::is_sorted(rows.begin(), rows.end(), rowsByKey))
        std::sort(rows.begin(), rows.end(), rowsByKey);

    // Both lists are in path order: one pass pairs them.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < rows.size()) {
        if (j == rows.size() || (i < before.size() && before[i]->path < rows[j].key)) {
            if (before[i]->unknown)
                comparison.unknownBefore.push_back({before[i]->path, before[i]->kilobytes});
            else
                comparison.removed.push_back({before[i]->path, before[i]->kilobytes});
            ++i;
        } else if (i == before.size() || rows[j].key < before[i]->path) {
            // A file that was not read and is not in the baseline is neither.
            if (rows[j].row->WasRead())
                comparison.added.push_back({rows[j].row->path, rows[j].row->kilobytes});
            ++j;
        } else {
            const FileRow& row = *rows[j].row;
            if (before[i]->unknown) {
                comparison.unknownBefore.push_back({before[i]->path, before[i]->kilobytes});
            } else if (!row.WasRead()) {
                comparison.unreadable.push_back(before[i]->path);
                totalAfter += before[i]->kilobytes;
            } else if (before[i]->kilobytes != row.kilobytes) {
                comparison.changed.push_back({row.path, before[i]->kilobytes, row.kilobytes});
            }
            ++i;
            ++j;
            // A path listed twice in the baseline is compared once.
            while (i < before.size() && before[i]->path == before[i - 1]->path)
                ++i;
        }
    }
    std::sort(comparison.added.begin(), comparison.added.end(),
              [](const ComparedFile& a, const ComparedFile& b) { return a.path < b.path; });
    std::sort(comparison.unknownBefore.begin(), comparison.unknownBefore.end(),
              [](const ComparedFile& a, const ComparedFile& b) { return a.path < b.path; });
    std::sort(comparison.changed.begin(), comparison.changed.end(),
              [](const BaselineChange& a, const BaselineChange& b) { return a.path < b.path; });
    comparison.totalAfter = totalAfter;
    comparison.change = totalAfter - comparison.totalBefore;
    return comparison;
}
