#ifndef TOLVANE_REPORT_CONFIG_TOML_STRING_H
#define TOLVANE_REPORT_CONFIG_TOML_STRING_H

// A text as a TOML basic string, quotes included, that a TOML reader reads back to the same
// bytes: '"', '\' and every control character escaped.

#include <optional>
#include <string>
#include <string_view>

// Nothing when the text is not UTF-8, which no TOML string can hold.
std::optional<std::string> TomlString(std::string_view text);

#endif
