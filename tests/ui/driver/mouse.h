#ifndef TOLVANE_TESTS_UI_DRIVER_MOUSE_H
#define TOLVANE_TESTS_UI_DRIVER_MOUSE_H

#include <windows.h>

namespace ui {

// Moves the mouse pointer to the middle of the window and clicks the left button there,
// as the user does; the click goes to whatever window is under the pointer.
void ClickWithMouse(HWND window);

} // namespace ui

#endif
