#ifndef TOLVANE_TESTS_UI_DRIVER_WIDE_TEXT_H
#define TOLVANE_TESTS_UI_DRIVER_WIDE_TEXT_H

#include <windows.h>

#include <string>

namespace ui {

// A window's text in wide characters, every letter as the window holds it: what its
// caption shows when that holds letters outside the ANSI code page.
std::wstring WideTextOf(HWND window);

// Sets a control's text in wide characters, as a Unicode program or a paste would.
void SetWideText(HWND window, const std::wstring& text);

// For test messages: the text in UTF-8.
std::string Utf8(const std::wstring& text);

} // namespace ui

#endif
