#ifndef TOLVANE_REPORT_BASELINE_H
#define TOLVANE_REPORT_BASELINE_H

// Comparing a run with the JSON report of an earlier one: which files came, went or
// changed their estimate, and how the total moved.

#include "report/file_row.h"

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
};

struct BaselineReading {
    Baseline baseline;
    std::string error; // what is wrong with the text; empty when it is a report
};

// Reads the "files" (path and kilobytes of each) and the total of a JSON report.
BaselineReading ReadBaseline(std::string_view json);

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
};

// rows: this run's rows in path order; the files that could not be read are not compared.
// Each list comes in path order.
BaselineComparison CompareWithBaseline(const Baseline& baseline, const std::vector<FileRow>& rows,
                                       double totalAfter);

#endif
