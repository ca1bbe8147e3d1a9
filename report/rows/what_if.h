#ifndef TOLVANE_REPORT_WHAT_IF_H
#define TOLVANE_REPORT_WHAT_IF_H

// --what-if max-side=N: the memory each folder would take if no file had a side longer
// than N, against what it takes now.

#include "report/rows/file_row.h"

#include <cstdint>
#include <string>
#include <vector>

struct WhatIfFigures {
    double kilobytes = 0;       // now
    double cappedKilobytes = 0; // with every file capped
    double Saving() const { return kilobytes - cappedKilobytes; }
};

struct WhatIfFolder {
    std::string path; // the folder that holds the files, as the report shows paths but with '/'
    WhatIfFigures figures;
};

struct WhatIf {
    std::uint64_t maxSide = 0;
    std::vector<WhatIfFolder> folders; // largest saving first, ties in path order
    WhatIfFigures total;
};

// The folder of a file as the what-if groups it: the part of its path before its name,
// with '/' separators; "." for a file named without a folder.
std::string WhatIfFolderOf(const std::string& path);

// rows: in path order, so that the sums do not depend on the sort; the rows of files that
// could not be read count nowhere.
WhatIf WhatIfMaxSide(const std::vector<FileRow>& rows, std::uint64_t maxSide);

#endif
