#ifndef TOLVANE_TESTS_UI_DRIVER_WINDOW_QUERY_H
#define TOLVANE_TESTS_UI_DRIVER_WINDOW_QUERY_H

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// What another process's windows show, read as the system and other programs can.
//
// The driver is a black box's oracle: it reads screens, work areas and windows through the
// system alone and shares no code with the program it checks.

// In place of a process identifier: windows of any process (process 0, the system's idle
// process, owns none).
constexpr DWORD kAnyProcess = 0;

// The visible top-level windows of a process with the given caption (any caption when
// empty), and the first of them or nullptr.
std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& caption = "");
HWND FindTopLevelWindow(DWORD processId, const std::string& caption);
// Waits for a visible top-level window of the process with that caption; nullptr if none came.
// The default allows for the first program started in a new Wine prefix on a busy machine,
// which can take many seconds to show its window.
HWND WaitForTopLevelWindow(DWORD processId, const std::string& caption, DWORD milliseconds = 60000);

// Every child window of a window, in creation (z) order.
std::vector<HWND> Children(HWND parent);

// The text as the window itself answers WM_GETTEXT (the current text of a control).
std::string TextOf(HWND window);
std::string ClassOf(HWND window);
DWORD StyleOf(HWND window);
DWORD ExStyleOf(HWND window);
// The control identifier, as a 16-bit value for controls the code never addresses (-1).
int IdOf(HWND window);
RECT WindowRectOf(HWND window);
// A window's rectangle relative to the client area of another.
RECT RectInClientOf(HWND window, HWND reference);
// The window that has the keyboard focus in the thread that owns the given window.
HWND FocusIn(HWND anyWindowOfThread);
// The primary monitor's work area.
RECT PrimaryWorkArea();
// The work area of the monitor that holds most of the window (the nearest when none does).
RECT WorkAreaOf(HWND window);

} // namespace ui

#endif
