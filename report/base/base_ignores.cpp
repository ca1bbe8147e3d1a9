/*
 * Decides whether a path is ignored by asking about each folder between its root and the file,
 * from the top down, then about the file itself. Answers for folders are kept in m_folders, so
 * files that share a folder have it looked up once.
 */
#include "report/base/base_ignores.h"

BaseIgnores::BaseIgnores(const std::string& top, std::vector<std::string> roots)
    : m_ignores(top), m_roots(std::move(roots)) {}

bool BaseIgnores::IgnoresFolder(std::string_view folder) {
    const auto known = m_folders.find(std::string(folder));
    if (known != m_folders.end())
        return known->second;
    const bool ignored = m_ignores.IgnoresItself(folder, true);
    m_folders.emplace(folder, ignored);
    return ignored;
}

bool BaseIgnores::Ignores(std::string_view path) {
    // The PATH the file lies in: what is below it is asked, as the walk asks.
    std::size_t start = std::string_view::npos;
    for (const std::string& root : m_roots) {
        if (root.empty()) {
            start = 0;
        } else if (path == root) {
            return false; // a PATH that is a file
        } else if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                   path[root.size()] == '/') {
            start = root.size() + 1;
        } else {
            continue;
        }
        break;
    }
    if (start == std::string_view::npos)
        return false;
    // With root "art" and path "art/ui/a.png", start is 4: "art/ui" is asked first, then the file,
    // while "art" itself is not asked.
    for (std::size_t slash = path.find('/', start); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        if (IgnoresFolder(path.substr(0, slash)))
            return true;
    }
    return m_ignores.IgnoresItself(path, false);
}
