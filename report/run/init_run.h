#ifndef TOLVANE_REPORT_RUN_INIT_RUN_H
#define TOLVANE_REPORT_RUN_INIT_RUN_H

// tolvane-report --init: writes a starter tolvane.toml for the images of the current folder
// and below, refusing when a budget file is already used there. Quiet on success.

#include <string>

// currentFolder: its identity. Returns the exit status.
int RunInit(const std::string& currentFolder);

#endif
