#ifndef TOLVANE_REPORT_IGNORE_GIT_CONFIG_H
#define TOLVANE_REPORT_IGNORE_GIT_CONFIG_H

// The few keys of git's config files that change what git ignores, read from the files'
// text as git reads it (sections and keys in any case, quotes, '\' escapes, '#' and ';'
// comments). Include directives are not followed.

#include <optional>
#include <string>
#include <string_view>

// The value the last line of `key` in the plain section `section` (both lowercase) gives;
// "" for a key that stands alone (true); nothing when no line sets it.
std::optional<std::string> LastConfigValue(std::string_view text, std::string_view section,
                                           std::string_view key);

// A config value read as a boolean, as git reads one: a key alone, true, yes, on or a
// number other than 0 is true.
bool ConfigTrue(const std::optional<std::string>& value);

#endif
