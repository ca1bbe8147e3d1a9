#ifndef TOLVANE_FRAMEWORK_MENU_H
#define TOLVANE_FRAMEWORK_MENU_H

#include <windows.h>

// Whether a command identifier may be one a program adds to a window's system menu. Windows
// keeps the identifiers from 0xF000 up for its own commands (SC_CLOSE, SC_MOVE, ...) and
// uses the low four bits of WM_SYSCOMMAND's wParam itself, so a handler compares
// (nID & 0xFFF0): a program's identifier lies below 0xF000 with those four bits clear.
// Checked where an identifier is defined for the system menu:
//   static_assert(IsProgramSystemCommand(IDM_ABOUT));
constexpr bool IsProgramSystemCommand(UINT id) {
    return id < 0xF000 && (id & 0x000F) == 0;
}

// A menu handle with the operations the program uses. It does not own the menu: the
// menus it is used with (a window's system menu) belong to their window.
class CMenu {
public:
    explicit CMenu(HMENU menu = nullptr) : m_hMenu(menu) {}

    HMENU m_hMenu;

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const char* newItem = nullptr) {
        return ::AppendMenuA(m_hMenu, flags, idNewItem, newItem);
    }
};

#endif
