#ifndef TOLVANE_REPORT_WALK_WALK_PLATFORM_H
#define TOLVANE_REPORT_WALK_WALK_PLATFORM_H

// What each platform's walk provides to the common part (walk.cpp).

#include "report/walk/walk.h"

// Hands the taken files below a root that is a folder to `sink`, in runs of one folder's
// files of at most kMostFilesHandedOn; adds the folders that cannot be listed and the count
// of what is skipped.
void WalkFolder(const WalkRoot& root, WalkResult& result, const FoundFilesSink& sink);

// One name for the root however it was typed (links resolved, case as stored), so that
// files reached through two roots are known to be one; the root as typed where the
// platform cannot tell.
std::string CanonicalName(const WalkRoot& root);

#endif
