#ifndef TOLVANE_REPORT_TOTALS_H
#define TOLVANE_REPORT_TOTALS_H

// The sums of the estimates: overall and per kind, each added in path order so that they
// do not depend on the threads or the sort.

#include "report/rows/file_row.h"
#include "report/rows/kind.h"

#include <cstdint>
#include <vector>

struct Total {
    std::uint64_t files = 0;
    double kilobytes = 0;

    void Add(double fileKilobytes) {
        ++files;
        kilobytes += fileKilobytes;
    }
};

struct Totals {
    Total all;
    Total byKind[sizeof kAllKinds / sizeof kAllKinds[0]];

    Total& Of(Kind kind) { return byKind[static_cast<int>(kind)]; }
    const Total& Of(Kind kind) const { return byKind[static_cast<int>(kind)]; }
};

// rows: in path order; the rows of files that could not be read add nothing.
Totals AddUp(const std::vector<FileRow>& rows);

#endif
