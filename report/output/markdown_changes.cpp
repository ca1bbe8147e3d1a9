#include "report/output/markdown_changes.h"

#include "report/output/ci_paths.h"
#include "report/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

std::string Fixed(double value, int decimals) {
    char buffer[400];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : ShortestDecimal(value);
}

std::string Signed(const std::string& text, double value) {
    return (value > 0 ? "+" : "") + text;
}

std::string Kilobytes(double kilobytes) {
    return Fixed(kilobytes, 1) + " KB";
}

bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Text git would take as one word in a code span: what a ref usually is.
bool IsPlainRef(std::string_view ref) {
    return !ref.empty() && ref.size() <= kMarkdownPathBytes &&
           std::all_of(ref.begin(), ref.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("/._-+").find(c) != std::string_view::npos;
           });
}

std::string SinceText(const BaselineComparison& comparison) {
    const std::string covered = MarkdownCell(CoveredText(comparison));
    if (!comparison.base)
        return "since the baseline" + covered;
    const BaseCommit& base = *comparison.base;
    const std::string_view commit = std::string_view(base.commit).substr(0, 7);
    const std::string shortCommit = IsHex(commit) ? std::string(commit) : MarkdownCell(commit);
    return "since " + MarkdownCell(base.ref) + " (" + (base.mergeBase ? "merge-base " : "") +
           shortCommit + ")" + covered;
}

// "git lfs fetch origin COMMIT" as a person would type it: the merge-base's objects, which
// fetching REF's own may not bring, as the warning on standard error says.
std::string FetchHint(const BaselineComparison& comparison) {
    if (!comparison.base)
        return "their Git LFS objects were not fetched when the baseline was made.";
    const BaseCommit& base = *comparison.base;
    const std::string& ref = base.mergeBase ? base.commit : base.ref;
    return "their Git LFS objects are not fetched; " +
           (IsPlainRef(ref) ? "`git lfs fetch origin " + ref + "`"
                            : "git lfs fetch origin " + MarkdownCell(ref)) +
           " fetches them.";
}

bool LargerFirst(double a, double b, const std::string& pathA, const std::string& pathB) {
    if (a != b)
        return a > b;
    return pathA < pathB;
}

std::vector<ComparedFile> LargestFirst(const std::vector<ComparedFile>& files, double least,
                                       std::size_t& leftOut) {
    std::vector<ComparedFile> kept;
    for (const ComparedFile& file : files) {
        if (std::fabs(file.kilobytes) < least)
            ++leftOut;
        else
            kept.push_back(file);
    }
    std::sort(kept.begin(), kept.end(), [](const ComparedFile& a, const ComparedFile& b) {
        return LargerFirst(a.kilobytes, b.kilobytes, a.path, b.path);
    });
    return kept;
}

} // namespace

std::string PercentText(double change, double before) {
    if (before == 0)
        return {};
    return " (" + Signed(Fixed(change / before * 100, 1), change) + "%)";
}

std::string ChangeText(double change, double before) {
    return Signed(Kilobytes(change), change) + PercentText(change, before);
}

std::string ComparisonLine(const BaselineComparison& comparison) {
    return Kilobytes(comparison.totalBefore) + " \xE2\x86\x92 " + Kilobytes(comparison.totalAfter) +
           ", **" + ChangeText(comparison.change, comparison.totalBefore) + "** " +
           SinceText(comparison);
}

void WriteChanges(const ReportData& data, const BaselineComparison& comparison, MarkdownRoom& room,
                  TextOutput& out) {
    const double least = data.comment.minChange;
    std::size_t leftOut = 0;
    std::vector<const BaselineChange*> changed;
    for (const BaselineChange& change : comparison.changed) {
        if (change.after == change.before)
            continue; // unchanged: never a change, however small the least one listed
        if (std::fabs(change.after - change.before) < least)
            ++leftOut;
        else
            changed.push_back(&change);
    }
    std::sort(changed.begin(), changed.end(), [](const BaselineChange* a, const BaselineChange* b) {
        return LargerFirst(std::fabs(a->after - a->before), std::fabs(b->after - b->before),
                           a->path, b->path);
    });
    const std::vector<ComparedFile> added = LargestFirst(comparison.added, least, leftOut);
    const std::vector<ComparedFile> removed = LargestFirst(comparison.removed, least, leftOut);
    const auto path = [&](const std::string& text) { return MarkdownCell(CiPath(data, text)); };

    room.WriteList(
        out, "\n### Changed files\n\n" + MarkdownHead({"Change>", "Path", "Before>", "After>"}),
        changed.size(), kMarkdownListLines,
        [&](std::size_t i) {
            const BaselineChange& change = *changed[i];
            const double by = change.after - change.before;
            return MarkdownRow({Signed(ReadableSize(by), by) + PercentText(by, change.before),
                                path(change.path), ReadableSize(change.before),
                                ReadableSize(change.after)});
        },
        "changed files");
    room.WriteList(
        out, "\n### Added files\n\n" + MarkdownHead({"Path", "Size>"}), added.size(),
        kMarkdownListLines,
        [&](std::size_t i) {
            return MarkdownRow({path(added[i].path), ReadableSize(added[i].kilobytes)});
        },
        "added files");
    room.WriteList(
        out, "\n### Removed files\n\n" + MarkdownHead({"Path", "Size before>"}), removed.size(),
        kMarkdownListLines,
        [&](std::size_t i) {
            return MarkdownRow({path(removed[i].path), ReadableSize(removed[i].kilobytes)});
        },
        "removed files");
    const std::vector<ComparedFile>& unknown = comparison.unknownBefore;
    room.WriteList(
        out,
        "\n### Size before unknown\n\nThese files are neither added, removed nor changed: " +
            FetchHint(comparison) + "\n\n" + MarkdownHead({"Path", "Size now>"}),
        unknown.size(), kMarkdownListLines,
        [&](std::size_t i) {
            return MarkdownRow({path(unknown[i].path), ReadableSize(unknown[i].kilobytes)});
        },
        "files");

    if (leftOut > 0) {
        out.Append("\n" + std::to_string(leftOut) + (leftOut == 1 ? " change" : " changes") +
                   " smaller than " + MarkdownCell(data.comment.minChangeWritten, 100) +
                   (leftOut == 1 ? " is" : " are") + " not listed.\n");
    } else if (changed.empty() && added.empty() && removed.empty()) {
        out.Append("\nNo file added, removed or changed.\n");
    }
}
