#ifndef TOLVANE_REPORT_UTF8_H
#define TOLVANE_REPORT_UTF8_H

// UTF-8 as the report writes it. File names on POSIX systems are bytes that need not be
// UTF-8; the report shows a byte that starts no valid sequence as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence that starts at text[at], or 1 where none does
// (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// The text with each byte that starts no valid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

#endif
