#ifndef TOLVANE_REPORT_RUN_REPOSITORY_TOP_H
#define TOLVANE_REPORT_RUN_REPOSITORY_TOP_H

// The folder CI tools name a repository's files from, whatever folder the run starts in.

#include "report/config/config.h"

#include <string>

// The identity of the first of: the workspace a CI names (GITHUB_WORKSPACE, CI_PROJECT_DIR,
// BUILD_SOURCESDIRECTORY, the first set), the nearest folder up from the current one that
// holds .git (a folder, or a worktree's file), the budget file's folder, the current folder.
std::string RepositoryTop(const std::string& currentFolder, const Config* config);

#endif
