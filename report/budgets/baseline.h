#ifndef TOLVANE_REPORT_BASELINE_H
#define TOLVANE_REPORT_BASELINE_H

// Comparing a run with the JSON report of an earlier one: which files came, went or
// changed their estimate, and how the total moved.

#include "report/rows/file_row.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BaselineFile {
    std::string path; // relative, '/' separators, normalised
    double kilobytes;
    std::string kind; // as the report names it; empty when not stated
    // Its size could not be known (a Git LFS object not fetched): it is neither added, removed
    // nor changed, and counts at its size now (kilobytes), so that no growth counts it.
    bool unknown = false;
};

struct Baseline {
    std::vector<BaselineFile> files;
    double totalKilobytes = 0;
    // Written by --update-baseline: paths relative to the budget file's or the baseline's
    // folder. Older reports hold the paths as typed, from the current folder.
    bool relativePaths = false;
    std::string profile; // the "profile" of a report written with --profile; empty: none
};

// The part of the baseline a run over those roots covers: its files that lie in one of them
// or are one (folder: the identity its paths are relative to; roots: identities). Its total
// is theirs when a file is left out, the baseline's own otherwise. partial: whether one was.
Baseline CoveredPart(const Baseline& baseline, std::string_view folder,
                     const std::vector<std::string>& roots, bool& partial);

struct BaselineReading {
    Baseline baseline;
    std::string error; // what is wrong with the text; empty when it is a report
};

// Reads the "files" (path, kilobytes and kind of each) and the total of a JSON report.
BaselineReading ReadBaseline(std::string_view json);

// The member that marks a baseline whose paths are relative to its folder, as the second
// line of the JSON report --update-baseline writes.
constexpr const char* kRelativePathsMember = "  \"relative_paths\": true,\n";

struct BaselineChange {
    std::string path;
    double before;
    double after;
};

// A file that is only on one side: added (its size now) or removed (its size before).
struct ComparedFile {
    std::string path;
    double kilobytes;
};

// The commit a run compares with when its baseline is read from git (--base).
struct BaseCommit {
    std::string ref;       // as typed
    std::string commit;    // its full object name
    bool mergeBase = true; // the merge-base of ref and HEAD; false: ref itself (--base-exact)
};

struct BaselineComparison {
    double totalBefore = 0;
    double totalAfter = 0;
    double change = 0; // totalAfter - totalBefore
    std::vector<ComparedFile> added;
    std::vector<ComparedFile> removed;
    std::vector<BaselineChange> changed;
    // Files whose size before is unknown (BaselineFile::unknown), with the size the baseline
    // counts them at, their size now (0 for one that is gone): no growth counts them.
    std::vector<ComparedFile> unknownBefore;
    // Files of the baseline that could not be read in this run: neither removed nor
    // changed, and counted in totalAfter at their baseline size.
    std::vector<std::string> unreadable;
    // The run's PATHs, as typed, when it covers a part of the baseline only, which is all it
    // is compared with; empty when it covers all of it.
    std::vector<std::string> covered;
    // Set when the baseline is a commit's files rather than a report.
    std::optional<BaseCommit> base;
};

// A commit as the outputs name it: "main (merge-base 1a2b3c4)", "v1.2 (1a2b3c4)".
std::string BaseCommitText(const BaseCommit& base);

// What a comparison is with, as the human outputs name it after "Since": "the baseline", or
// its commit.
std::string ComparedWithText(const BaselineComparison& comparison);

// What the human outputs add after "Since the baseline" for a run that covers a part of it:
// ", its files in art/ui only" (PATHs joined by ", "); "" otherwise.
std::string CoveredText(const BaselineComparison& comparison);

// A row of this run and its path as the baseline writes it.
struct KeyedRow {
    std::string key;
    const FileRow* row;
};

// Each list comes in the order of the baseline's paths. added and changed name the
// report's paths, removed, unreadable and unknownBefore the baseline's (the report shows
// them from the current folder once the budgets are checked).
BaselineComparison CompareWithBaseline(const Baseline& baseline, std::vector<KeyedRow> rows,
                                       double totalAfter);

#endif
