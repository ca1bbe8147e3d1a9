#include "report/ignore/ignore_filter.h"

#include "report/paths/paths.h"

#include <mutex>

IgnoreFilter::IgnoreFilter(GitEnvironment environment) : m_environment(std::move(environment)) {}

void IgnoreFilter::AddRoot(const std::string& folder) {
    if (std::optional<WorkTree> tree = FindWorkTree(folder))
        AddTree(*tree);
}

void IgnoreFilter::AddTree(const WorkTree& tree) {
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    for (const std::unique_ptr<WorkTreeIgnores>& known : m_trees) {
        if (known->Top() == tree.top)
            return;
    }
    m_trees.push_back(std::make_unique<WorkTreeIgnores>(tree, m_environment));
}

const WorkTreeIgnores* IgnoreFilter::TreeOf(const std::string& path, std::string& below) const {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const WorkTreeIgnores* nearest = nullptr;
    for (const std::unique_ptr<WorkTreeIgnores>& tree : m_trees) {
        if (nearest != nullptr && tree->Top().size() <= nearest->Top().size())
            continue;
        std::optional<std::string> relative = RelativePath(path, tree->Top());
        if (relative && !relative->empty()) {
            nearest = tree.get();
            below = std::move(*relative);
        }
    }
    return nearest;
}

bool IgnoreFilter::IgnoresFolder(const std::string& folder) {
    std::string below;
    const WorkTreeIgnores* tree = TreeOf(folder, below);
    if (tree != nullptr && tree->IgnoresItself(below, true))
        return true;
    if (std::optional<WorkTree> nested = WorkTreeAt(folder))
        AddTree(*nested);
    return false;
}

bool IgnoreFilter::IgnoresFile(const std::string& file) const {
    std::string below;
    const WorkTreeIgnores* tree = TreeOf(file, below);
    return tree != nullptr && tree->IgnoresItself(below, false);
}
