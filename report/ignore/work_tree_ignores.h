#ifndef TOLVANE_REPORT_IGNORE_WORK_TREE_IGNORES_H
#define TOLVANE_REPORT_IGNORE_WORK_TREE_IGNORES_H

// What git ignores in one work tree, read from the ignore files themselves as ripgrep does,
// never from git or its index (so a tracked file an ignore pattern matches is ignored too):
// the .gitignore of each folder from the top down, info/exclude in the git (common) folder,
// and the global excludes file (core.excludesFile of the user's or the repository's config,
// else $XDG_CONFIG_HOME/git/ignore or ~/.config/git/ignore). A deeper .gitignore beats a
// higher one, which beats info/exclude, which beats the global file; within a file the last
// matching line wins. core.ignoreCase makes letters match in either case, as in git.
// Safe to share between threads: each folder's .gitignore is read once, when first asked
// about (a folder that no longer exists has none).

#include "report/ignore/git_environment.h"
#include "report/ignore/ignore_file.h"
#include "report/ignore/work_tree.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The ignore line that decides about a path.
struct IgnoreSource {
    std::string file;    // the ignore file's identity
    bool global = false; // the user's global excludes file
    std::uint32_t line = 0;
    std::string pattern; // the line as git shows it, with its '!' if negated
    bool negated = false;
};

class WorkTreeIgnores {
public:
    // top: the work tree's top folder (an identity); its `.git` is read when there is one.
    explicit WorkTreeIgnores(const std::string& top,
                             const GitEnvironment& environment = GitEnvironment::OfProcess());
    WorkTreeIgnores(const WorkTree& tree, const GitEnvironment& environment);

    const std::string& Top() const { return m_tree.top; }

    // The line that ignores the path (below the top, with '/'), the folders it lies in
    // first: a file in an ignored folder is ignored by that folder's line, whatever a line
    // about the file says. None when it is not ignored.
    std::optional<IgnoreSource> IgnoredBy(std::string_view path, bool isFolder) const;

    // The last line that matches the path itself, negated or not, the folders it lies in
    // left out (for a walk that never entered an ignored folder).
    std::optional<IgnoreSource> LastMatch(std::string_view path, bool isFolder) const;

    // Whether LastMatch is a line that ignores the path: the same answer, without its text.
    bool IgnoresItself(std::string_view path, bool isFolder) const;

private:
    struct SourceFile {
        std::string file;
        bool global = false;
        IgnoreFile rules;
        std::size_t folderLength = 0; // of its folder's path below the top with its '/'
    };
    struct Match {
        const SourceFile* source = nullptr;
        const IgnoreRule* rule = nullptr;
    };

    void ReadRepositoryFiles(const GitEnvironment& environment);
    // The .gitignore files of the folder and those above it, the deepest first.
    const std::vector<const SourceFile*>& GitignoresOf(std::string_view folder) const;
    Match Matching(std::string_view path, bool isFolder) const;
    static IgnoreSource SourceOf(const Match& match);

    WorkTree m_tree;
    bool m_ignoringCase = false;
    SourceFile m_exclude; // info/exclude
    SourceFile m_global;
    mutable std::mutex m_mutex;
    // By the folder's path below the top ("" for the top); each folder's file read once.
    mutable std::unordered_map<std::string, std::vector<const SourceFile*>> m_gitignores;
    mutable std::vector<std::unique_ptr<const SourceFile>> m_read;
};

#endif
