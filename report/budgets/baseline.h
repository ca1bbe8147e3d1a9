#ifndef TOLVANE_REPORT_BASELINE_H
#define TOLVANE_REPORT_BASELINE_H

// Comparing a run with the JSON report of an earlier one: which files came, went or
// changed their estimate, and how the total moved.

#include "report/rows/file_row.h"

#include <string>
#include <string_view>
#include <vector>

struct BaselineFile {
    std::string path; // relative, '/' separators, normalised
    double kilobytes;
    std::string kind; // as the report names it; empty when not stated
};

struct Baseline {
    std::vector<BaselineFile> files;
    double totalKilobytes = 0;
    // Written by --update-baseline: paths relative to the budget file's or the baseline's
    // folder. Older reports hold the paths as typed, from the current folder.
    bool relativePaths = false;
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

struct BaselineComparison {
    double totalBefore = 0;
    double totalAfter = 0;
    double change = 0; // totalAfter - totalBefore
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<BaselineChange> changed;
    // Files of the baseline that could not be read in this run: neither removed nor
    // changed, and counted in totalAfter at their baseline size.
    std::vector<std::string> unreadable;
    // The run's PATHs, as typed, when it covers a part of the baseline only, which is all it
    // is compared with; empty when it covers all of it.
    std::vector<std::string> covered;
};

// What the human outputs add after "Since the baseline" for a run that covers a part of it:
// ", its files in art/ui only" (PATHs joined by ", "); "" otherwise.
std::string CoveredText(const BaselineComparison& comparison);

// A row of this run and its path as the baseline writes it.
struct KeyedRow {
    std::string key;
    const FileRow* row;
};

// Each list comes in the order of the baseline's paths. added and changed name the
// report's paths, removed and unreadable the baseline's (the report shows them from the
// current folder once the budgets are checked).
BaselineComparison CompareWithBaseline(const Baseline& baseline, std::vector<KeyedRow> rows,
                                       double totalAfter);

#endif
