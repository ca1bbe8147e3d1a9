#include "report/run/version_line.h"

// Kept apart so that a new commit recompiles this file only.
#include "tolvane_commit.h"
#include "tolvane_version.h"

std::string VersionLine() {
    std::string line = "tolvane-report " TOLVANE_VERSION;
    if (*TOLVANE_COMMIT)
        line += " (commit " TOLVANE_COMMIT ")";
    return line;
}
