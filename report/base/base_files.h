#ifndef TOLVANE_REPORT_BASE_BASE_FILES_H
#define TOLVANE_REPORT_BASE_BASE_FILES_H

// The files of the commit a run compares with, made a baseline: each file the run would
// have taken, with its estimate then. A file whose contents are the same in the working
// tree takes this run's reading; only the others are read from git's objects, and a Git
// LFS pointer from the local LFS store.

#include "report/base/base_listing.h"
#include "report/budgets/baseline.h"
#include "report/git/git_command.h"
#include "report/rows/kind.h"
#include "report/rows/profile.h"

#include <functional>
#include <string>
#include <vector>

struct BaseFilesContext {
    std::string currentFolder; // the identity the report's paths are typed from
    // Whether the run would have counted the file (an exclude pattern, a .gitignore), and
    // its kind; the file is named by its path below the work tree's top, with '/'.
    std::function<bool(const std::string& belowTop)> counted;
    std::function<Kind(const std::string& belowTop)> kindOf;
    // --profile: the files then are capped as this run's are; none: as they were.
    const Profile* profile = nullptr;
    // A `git cat-file --batch` started in the work tree while the walk went on, given the
    // first objects to read; none, and each batch starts its own.
    StartedGit* objectReader = nullptr;
};

struct BaseFiles {
    Baseline baseline; // paths relative to the work tree's top
    std::vector<std::string> warnings;
    std::string error; // git failed while its objects were read
};

// rows: this run's, each with its path relative to the work tree's top, in the order of
// the report's rows (path order), in which the total is added up as the report's is.
BaseFiles ReadBaseFiles(const BaseListing& listing, const std::vector<KeyedRow>& rows,
                        const BaseFilesContext& context);

#endif
