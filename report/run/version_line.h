#ifndef TOLVANE_REPORT_VERSION_LINE_H
#define TOLVANE_REPORT_VERSION_LINE_H

#include <string>

// What --version prints, without the line's end: "tolvane-report 1.0.0.1 (commit abc1234)",
// or without the parenthesis when the build was not made from a git checkout.
std::string VersionLine();

#endif
