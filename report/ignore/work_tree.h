#ifndef TOLVANE_REPORT_IGNORE_WORK_TREE_H
#define TOLVANE_REPORT_IGNORE_WORK_TREE_H

// Where a git work tree is and where its git folder is, found by reading `.git` as git
// does, without running git. All names are identities (report/paths/paths.h).

#include <optional>
#include <string>
#include <string_view>

struct WorkTree {
    std::string top;          // the folder that holds `.git`
    std::string gitFolder;    // `.git` itself, or the folder a `.git` file names (gitdir: X)
    std::string commonFolder; // the folder its `commondir` names, else gitFolder
};

// The work tree whose top is this folder: it holds a `.git` folder, or a `.git` file that
// names its git folder.
std::optional<WorkTree> WorkTreeAt(const std::string& folder);

// The work tree of the nearest of the folder and the folders it lies in that holds `.git`.
std::optional<WorkTree> FindWorkTree(const std::string& folder);

// The identity of a name in a folder (an identity).
std::string InFolder(const std::string& folder, std::string_view name);

#endif
