#include "report/ignore/work_tree.h"

#include "report/console/console.h"
#include "report/paths/paths.h"

namespace {

std::string_view FirstLine(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string InFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::optional<WorkTree> WorkTreeAt(const std::string& folder) {
    const std::string git = InFolder(folder, ".git");
    const WholeFile file = ReadWholeFile(git);
    if (file.missing)
        return std::nullopt;
    WorkTree tree{folder, git, git};
    if (file.ok) {
        // A worktree's or a submodule's `.git` file.
        constexpr std::string_view kGitdir = "gitdir:";
        std::string_view line = FirstLine(file.text);
        if (line.substr(0, kGitdir.size()) != kGitdir)
            return std::nullopt;
        line.remove_prefix(kGitdir.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty())
            return std::nullopt;
        tree.gitFolder = Identity(line, folder);
        tree.commonFolder = tree.gitFolder;
    }
    // Otherwise `.git` could not be read as a file: a folder, as git makes it.
    const WholeFile common = ReadWholeFile(InFolder(tree.gitFolder, "commondir"));
    if (common.ok && !FirstLine(common.text).empty())
        tree.commonFolder = Identity(FirstLine(common.text), tree.gitFolder);
    return tree;
}

std::optional<WorkTree> FindWorkTree(const std::string& folder) {
    for (std::string at = folder;; at = ParentFolder(at)) {
        if (std::optional<WorkTree> tree = WorkTreeAt(at))
            return tree;
        if (ParentFolder(at) == at)
            return std::nullopt;
    }
}
