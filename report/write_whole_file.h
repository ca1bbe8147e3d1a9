#ifndef TOLVANE_REPORT_WRITE_WHOLE_FILE_H
#define TOLVANE_REPORT_WRITE_WHOLE_FILE_H

// Writing a file that others read, such as a baseline kept in version control: whole or not
// at all. The text goes to a temporary file in the same folder, which then takes the
// file's name in one step; a reader never sees half a file, and a failed write leaves the
// old one as it was.

#include <string>
#include <string_view>

// path: UTF-8, as named; its folder is made when missing. Answers why it failed, or "".
std::string WriteWholeFile(const std::string& path, std::string_view text);

#endif
