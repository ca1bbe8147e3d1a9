#ifndef TOLVANE_TESTS_UI_DRIVER_MESSAGE_BOX_H
#define TOLVANE_TESTS_UI_DRIVER_MESSAGE_BOX_H

#include <windows.h>

#include <string>

namespace ui {

// Waits for a visible message box (a system dialog) of the process with that caption;
// nullptr if none came.
HWND WaitForMessageBox(DWORD processId, const std::string& caption, DWORD milliseconds = 10000);
// The message it shows.
std::wstring MessageBoxText(HWND box);
// Presses its OK button and waits until it has gone; false if it stayed.
bool CloseMessageBox(HWND box);

} // namespace ui

#endif
