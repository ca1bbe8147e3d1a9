#ifndef TOLVANE_REPORT_UTF8_H
#define TOLVANE_REPORT_UTF8_H

// UTF-8 as the report writes it. File names on POSIX systems are bytes that need not be
// UTF-8: PathText escapes a byte that starts no valid sequence; other texts show U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence that starts at text[at], or 1 where none does
// (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// The text with each byte that starts no valid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// A file's name as the report holds, shows and stores it: UTF-8 as it is, each byte that
// starts no valid sequence as "\xE9", so that two names that differ only in such bytes
// stay two. On POSIX a backslash before 'x' is itself written "\x5C", which keeps the
// text reversible: "caf\xE9" typed as a name is not the byte E9. On Windows, where
// backslashes separate folders and names are UTF-16, backslashes stay as they are.
std::string PathText(std::string name);

#endif
