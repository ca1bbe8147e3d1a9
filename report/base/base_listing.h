#ifndef TOLVANE_REPORT_BASE_BASE_LISTING_H
#define TOLVANE_REPORT_BASE_BASE_LISTING_H

// What git says of the commit a run compares with (--base): which commit it is, the files
// it holds below the run's PATHs, and which of them the working tree no longer holds as
// they were. Asked while the walk goes on, so that the run waits for git as little as it
// can; nothing is checked out and neither the working tree nor the index is touched.

#include "report/budgets/baseline.h"
#include "report/git/git_outputs.h"

#include <string>
#include <vector>

struct BaseRequest {
    std::string ref;                // as typed
    bool exact = false;             // REF itself rather than its merge-base with HEAD
    std::string folder;             // the identity of a folder of the work tree, where git is run
    std::vector<std::string> roots; // the identities of the run's PATHs
};

struct BaseListing {
    std::string error;     // what is wrong, for a usage error; empty when the rest is set
    std::string top;       // the identity of the work tree's top folder
    std::string gitFolder; // the repository's own (common) git folder, as git names it
    BaseCommit commit;
    bool shallow = false;
    std::vector<TreeEntry> entries; // the commit's, in the roots, in git's order
    // Paths below the top whose working tree contents may differ from the commit's (the
    // working tree against the index, the index against the commit), in byte order.
    std::vector<std::string> differing;
};

BaseListing ListBase(const BaseRequest& request);

#endif
