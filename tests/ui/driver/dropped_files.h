#ifndef TOLVANE_TESTS_UI_DRIVER_DROPPED_FILES_H
#define TOLVANE_TESTS_UI_DRIVER_DROPPED_FILES_H

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// Drops the files on the window as the shell does at the end of a drag from Explorer: the
// drop's file list (a DROPFILES block of wide names) is built in the window's own process
// and WM_DROPFILES is posted to the window. Returns false when the list could not be put
// there.
bool DropFiles(HWND window, const std::vector<std::wstring>& paths);

} // namespace ui

#endif
