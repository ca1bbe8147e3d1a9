#ifndef TOLVANE_REPORT_DISPLAY_WIDTH_H
#define TOLVANE_REPORT_DISPLAY_WIDTH_H

// How many columns of a terminal text takes, so that a table lines up in any script: East
// Asian wide and fullwidth characters take two, combining marks, format characters such
// as the zero-width space, and controls take none, every other character one.

#include <cstddef>
#include <string_view>

// The columns of one code point: 0, 1 or 2.
int CodePointWidth(char32_t codePoint);

// The columns of UTF-8 text; a byte that starts no valid sequence takes one, as the
// replacement character the report shows for it.
std::size_t DisplayWidth(std::string_view text);

#endif
