#ifndef TOLVANE_REPORT_PATHS_PATHS_H
#define TOLVANE_REPORT_PATHS_PATHS_H

// Every path the report handles, in one place. Two forms meet here:
// - a report path: the PATH as typed, then the path below it with the platform's separator;
// - an identity: absolute, lexically normalised (no '.', no '..', no doubled separator),
//   with '/' separators, one per file however the command was typed. Patterns, budgets and
//   baselines work on paths relative to a folder's identity.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The platform's separator in the report's paths.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// True for a character that separates names in the report's paths: '/' and, on
// Windows, '\'.
inline bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// The report's path of a name below a PATH: no separator is doubled where the PATH
// already ends with one.
std::string JoinBelow(const std::string& typed, const std::string& below);

// The path with '/' for each separator.
std::string WithSlashes(std::string_view path);

// True when the report's path lies in the folder: it starts with the folder and a separator,
// either separator matching the other. A separator at the folder's end is allowed.
bool LiesInFolder(std::string_view path, std::string_view folder);

// True when two report paths name the same path, either separator matching the other and
// separators at the end ignored.
bool SamePath(std::string_view a, std::string_view b);

// The current folder's identity, read once per run.
std::string CurrentFolder();

// The identity of a typed path, relative paths taken from `currentFolder` (an identity).
std::string Identity(std::string_view typed, std::string_view currentFolder);

// The path of an identity relative to a folder's identity, with '/'; "" for the folder
// itself; nothing for a path outside the folder.
std::optional<std::string> RelativePath(std::string_view identity, std::string_view folder);

// The folder an identity lies in; the root is its own folder.
std::string ParentFolder(std::string_view identity);

// A path that names the identity from a folder (an identity), as a user would type it there:
// relative, with '..' where needed, and the platform's separator; the identity itself when
// they share no root.
std::string PathFrom(std::string_view identity, std::string_view folder);

// A relative path with '/' for '/' and '\' on every system, and without '.', inner '..' or
// doubled separators, as a baseline written by hand or on another system may hold it.
std::string NormalisedRelative(std::string_view path);

#endif
