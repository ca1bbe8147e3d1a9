/*
 * Turns typed paths into identities and compares, splits and re-roots them purely as text, without
 * asking the file system. Identity converts the separators, picks a root and resolves the names
 * against the current folder; RelativePath, ParentFolder and PathFrom work on its result. RootOf
 * and AddNames share the splitting: the root is cut off first, so that '..' can take back names
 * but never the root. The lists of names are views, so the strings behind them must live until
 * Joined has copied them.
 */
#include "report/paths/paths.h"

#include <algorithm>

namespace {

// Windows names differ in case only when a file system is set up to tell them apart:
// the folders of identities are compared without case there.
bool SameNameCharacter(char a, char b) {
#ifdef _WIN32
    // Folds A to Z only; the bytes of other letters, in UTF-8, stay as they are and still differ
    // by case.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(a) == lower(b);
#else
    return a == b;
#endif
}

// For report paths, which are compared with case even on Windows, unlike identities; only the kind
// of separator is ignored.
bool SameCharacter(char a, char b) {
    return a == b || (IsPathSeparator(a) && IsPathSeparator(b));
}

std::string_view WithoutEndSeparators(std::string_view path) {
    while (!path.empty() && IsPathSeparator(path.back()))
        path.remove_suffix(1);
    return path;
}

// The root of a path with '/' separators: "/", "C:/", "//server/share/", or "" for a
// relative path.
std::string_view RootOf(std::string_view path) {
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && path[2] == '/' ? path.substr(0, 3) : path.substr(0, 2);
    if (path.substr(0, 2) == "//") {
        // In "//server/share/x" the first search stops after "server" and the second after
        // "share", which gives "//server/share/". When either separator is missing, the whole path
        // is the root.
        std::size_t end = path.find('/', 2);
        end = end == std::string_view::npos ? path.size() : path.find('/', end + 1);
        return end == std::string_view::npos ? path : path.substr(0, end + 1);
    }
#endif
    return path.substr(0, path.empty() || path.front() != '/' ? 0 : 1);
}

// Appends the names of a relative path to `names`, '.' dropped and '..' taking one back.
void AddNames(std::string_view path, std::vector<std::string_view>& names, bool keepLeadingUp) {
    while (!path.empty()) {
        const std::size_t end = std::min(path.find('/'), path.size());
        const std::string_view name = path.substr(0, end);
        path.remove_prefix(std::min(end + 1, path.size()));
        if (name.empty() || name == ".")
            continue;
        // A '..' with no name before it is dropped, or kept when keepLeadingUp is set. A kept '..'
        // is not taken back by the next one, so "../../a" keeps both.
        if (name == ".." && !names.empty() && names.back() != "..")
            names.pop_back();
        else if (name != ".." || keepLeadingUp)
            names.push_back(name);
    }
}

std::string Joined(std::string root, const std::vector<std::string_view>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            root += '/';
        root += names[i];
    }
    return root;
}

} // namespace

std::string JoinBelow(const std::string& typed, const std::string& below) {
    if (typed.empty())
        return below;
    const bool endsWithSeparator = IsPathSeparator(typed.back());
#ifdef _WIN32
    // "C:" names the current folder of drive C; "C:x.png" lies in it, "C:\x.png" does not.
    const bool isBareDrive = typed.size() == 2 && typed[1] == ':';
#else
    const bool isBareDrive = false;
#endif
    if (endsWithSeparator || isBareDrive)
        return typed + below;
    return typed + kPathSeparator + below;
}

std::string WithSlashes(std::string_view path) {
    std::string result(path);
#ifdef _WIN32
    std::replace(result.begin(), result.end(), '\\', '/');
#endif
    return result;
}

bool LiesInFolder(std::string_view path, std::string_view folder) {
    folder = WithoutEndSeparators(folder);
    // The length test comes first: it keeps the index in range and lets std::equal read
    // folder.size() characters of the path. The separator test keeps "ab/c" out of the folder "a".
    if (path.size() <= folder.size() || !IsPathSeparator(path[folder.size()]))
        return false;
    return std::equal(folder.begin(), folder.end(), path.begin(), SameCharacter);
}

bool SamePath(std::string_view a, std::string_view b) {
    a = WithoutEndSeparators(a);
    b = WithoutEndSeparators(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameCharacter);
}

std::string Identity(std::string_view typed, std::string_view currentFolder) {
    const std::string slashed = WithSlashes(typed);
    const std::string_view path = slashed;
    const std::string_view root = RootOf(path);
    const std::string_view currentRoot = RootOf(currentFolder);
    std::string base(root);
    std::vector<std::string_view> names;
    // A root of two characters is a bare drive such as "C:". It means the current folder only when
    // that folder is on the same drive.
    const bool inCurrentFolder = root.empty() || (root.size() == 2 && !currentRoot.empty() &&
                                                  SameNameCharacter(root[0], currentRoot[0]));
    if (inCurrentFolder) {
        base = std::string(currentRoot);
        // The current folder's names go in first, so that a '..' in the typed path can take them
        // back: "../b" typed in "/home/a" gives "/home/b".
        AddNames(currentFolder.substr(currentRoot.size()), names, false);
    } else if (root.size() == 2) {
        base += '/'; // "D:x" while the current folder is on another drive: taken from its root
    }
#ifdef _WIN32
    else if (root == "/") {
        base = std::string(currentRoot); // the root of the current folder's drive
    }
#endif
    AddNames(path.substr(root.size()), names, false);
    return Joined(base, names);
}

std::optional<std::string> RelativePath(std::string_view identity, std::string_view folder) {
    if (identity.size() < folder.size() ||
        !std::equal(folder.begin(), folder.end(), identity.begin(), SameNameCharacter))
        return std::nullopt;
    std::string_view rest = identity.substr(folder.size());
    if (rest.empty())
        return std::string();
    // A folder that does not end in '/' must be followed by one, or "/a/bc" would count as lying
    // in "/a/b". A root such as "/" already ends with it, so the rest starts with a name.
    if (folder.empty() || folder.back() != '/') {
        if (rest.front() != '/')
            return std::nullopt;
        rest.remove_prefix(1);
    }
    return std::string(rest);
}

std::string ParentFolder(std::string_view identity) {
    const std::string_view root = RootOf(identity);
    const std::size_t slash = identity.rfind('/');
    // A slash that belongs to the root is no cut: "/a" gives "/" and "/a/b" gives "/a". A path
    // with neither root nor slash comes back unchanged.
    if (slash == std::string_view::npos || slash < root.size())
        return std::string(root.empty() ? identity : root);
    return std::string(identity.substr(0, slash));
}

std::string NormalisedRelative(std::string_view path) {
    // Every system's separator: a baseline made on Windows serves a run on Linux.
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::vector<std::string_view> names;
    // Leading '..' are kept because there is no folder here to resolve them against: "a/../../b"
    // becomes "../b".
    AddNames(slashed, names, true);
    return Joined({}, names);
}

std::string PathFrom(std::string_view identity, std::string_view folder) {
    const std::string_view root = RootOf(identity);
    const std::string_view folderRoot = RootOf(folder);
    std::string result;
    if (root.size() != folderRoot.size() ||
        !std::equal(root.begin(), root.end(), folderRoot.begin(), SameNameCharacter)) {
        result = std::string(identity);
    } else {
        std::vector<std::string_view> names;
        std::vector<std::string_view> folderNames;
        AddNames(identity.substr(root.size()), names, false);
        AddNames(folder.substr(folderRoot.size()), folderNames, false);
        // Counts the leading names both paths share. For "/a/b/c" seen from "/a/d" that is 1,
        // which leaves one '..' for "d" and then "b" and "c": "../b/c". Equal paths leave no steps
        // and give ".".
        std::size_t common = 0;
        while (common < names.size() && common < folderNames.size() &&
               names[common].size() == folderNames[common].size() &&
               std::equal(names[common].begin(), names[common].end(), folderNames[common].begin(),
                          SameNameCharacter))
            ++common;
        std::vector<std::string_view> steps(folderNames.size() - common, "..");
        steps.insert(steps.end(), names.begin() + static_cast<std::ptrdiff_t>(common), names.end());
        result = steps.empty() ? "." : Joined({}, steps);
    }
#ifdef _WIN32
    std::replace(result.begin(), result.end(), '/', '\\');
#endif
    return result;
}
