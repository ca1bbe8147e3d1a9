#ifndef TOLVANE_FRAMEWORK_MENU_H
#define TOLVANE_FRAMEWORK_MENU_H

#include <windows.h>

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
