#ifndef TOLVANE_REPORT_BASE_BASE_IGNORES_H
#define TOLVANE_REPORT_BASE_BASE_IGNORES_H

// What git ignores among a commit's files, as the walk leaves it out of the working tree:
// by the ignore files as they are now, below each PATH only (a PATH is read even when
// ignored), so that both sides of a comparison leave out the same files.

#include "report/ignore/work_tree_ignores.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class BaseIgnores {
public:
    // top: the work tree's identity; roots: the PATHs below it, with '/' ("" for the top).
    BaseIgnores(const std::string& top, std::vector<std::string> roots);

    // path: a file of the commit below the top, with '/', in one of the roots. Not for
    // several threads at once.
    bool Ignores(std::string_view path);

private:
    bool IgnoresFolder(std::string_view folder);

    WorkTreeIgnores m_ignores;
    std::vector<std::string> m_roots;
    std::unordered_map<std::string, bool> m_folders;
};

#endif
