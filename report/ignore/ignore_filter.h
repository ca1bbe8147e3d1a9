#ifndef TOLVANE_REPORT_IGNORE_IGNORE_FILTER_H
#define TOLVANE_REPORT_IGNORE_IGNORE_FILTER_H

// What a walk leaves out as git ignores it, over every PATH of a run. A PATH is never left
// out itself; below a PATH that is a folder, the rules of the work tree it lies in apply,
// and a folder below it that holds its own `.git` (a nested repository) starts its own.
// Paths are identities (report/paths/paths.h).

#include "report/ignore/git_environment.h"
#include "report/ignore/work_tree_ignores.h"

#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

class IgnoreFilter {
public:
    explicit IgnoreFilter(GitEnvironment environment = GitEnvironment::OfProcess());

    // A PATH that is a folder, before the walk enters it.
    void AddRoot(const std::string& folder);

    // Asked by the walk of each folder below a PATH before it enters it: true when git
    // ignores it. The folders it lies in were asked first.
    bool IgnoresFolder(const std::string& folder);

    // A file found below a PATH, from any thread: true when git ignores it.
    bool IgnoresFile(const std::string& file) const;

private:
    // The work tree the path lies below the top of, and the path below that top; none.
    const WorkTreeIgnores* TreeOf(const std::string& path, std::string& below) const;
    void AddTree(const WorkTree& tree);

    GitEnvironment m_environment;
    mutable std::shared_mutex m_mutex;
    std::vector<std::unique_ptr<WorkTreeIgnores>> m_trees;
};

#endif
