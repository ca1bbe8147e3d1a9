#ifndef TOLVANE_REPORT_WIDE_TEXT_H
#define TOLVANE_REPORT_WIDE_TEXT_H

// Conversions between the UTF-8 of the report and the UTF-16 of the Windows API. An
// unpaired surrogate in a Windows name becomes U+FFFD.

#ifdef _WIN32

#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

#endif

#endif
