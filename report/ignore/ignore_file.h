#ifndef TOLVANE_REPORT_IGNORE_IGNORE_FILE_H
#define TOLVANE_REPORT_IGNORE_IGNORE_FILE_H

// One file of git's ignore rules (.gitignore, info/exclude, the global excludes file), read
// as git reads it: '#' comments and blank lines skipped, trailing spaces dropped unless
// escaped with '\', a leading '!' negating ('\!' and '\#' for names that start so), a
// trailing '/' for folders only. A line that is no valid pattern matches nothing, as in git.

#include "report/patterns/pattern.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct IgnoreRule {
    Pattern pattern; // without the '!'
    bool negated = false;
    std::uint32_t line = 0; // from 1
    std::string text;       // as git shows it: trailing spaces dropped, the '!' kept
};

struct IgnoreFile {
    std::vector<IgnoreRule> rules; // in the file's order

    // The last rule that matches the path itself (relative to the file's folder, with '/'),
    // negated or not; none when no rule matches.
    const IgnoreRule* LastMatch(std::string_view path, bool isFolder, bool ignoringCase) const;
};

IgnoreFile ParseIgnoreFile(std::string_view text);

#endif
