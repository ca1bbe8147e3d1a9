#ifndef TOLVANE_TESTS_UI_DRIVER_KEYBOARD_H
#define TOLVANE_TESTS_UI_DRIVER_KEYBOARD_H

#include <windows.h>

#include <initializer_list>
#include <string>

namespace ui {

// Keyboard input as the user gives it: it goes to the foreground window, to whichever of
// its controls has the focus.

// Makes the window the foreground window and waits until it is.
bool BringToFront(HWND window);
// Presses the keys in order and releases them in reverse order: {VK_MENU, VK_F4} is Alt+F4.
void PressKeys(std::initializer_list<WORD> keys);
void PressKey(WORD key);
// Types the characters (letters, digits and punctuation of a US keyboard).
void TypeText(const std::string& text);

} // namespace ui

#endif
