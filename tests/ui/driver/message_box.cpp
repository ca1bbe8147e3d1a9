/*
 * Finds, reads and dismisses a message box of another process through its windows alone. The
 * caption may also belong to an ordinary window, so the system's dialog class is required as well.
 */
#include "tests/ui/driver/message_box.h"

#include "tests/ui/driver/wait.h"
#include "tests/ui/driver/wide_text.h"
#include "tests/ui/driver/window_query.h"

namespace ui {

HWND WaitForMessageBox(DWORD processId, const std::string& caption, DWORD milliseconds) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(processId, caption)) {
                if (ClassOf(window) == "#32770") {
                    box = window;
                }
            }
            return box != nullptr;
        },
        milliseconds);
    return box;
}

std::wstring MessageBoxText(HWND box) {
    for (HWND child : Children(box)) {
        // The box's icon is a Static control too, so it is skipped by its style; the first other
        // one with text holds the message.
        if (_stricmp(ClassOf(child).c_str(), "Static") == 0 &&
            (StyleOf(child) & SS_TYPEMASK) != SS_ICON) {
            const std::wstring text = WideTextOf(child);
            if (!text.empty()) {
                return text;
            }
        }
    }
    return L"";
}

bool CloseMessageBox(HWND box) {
    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    // The click can return before the box is destroyed, hence the wait.
    return WaitUntil([box] { return !IsWindow(box); });
}

} // namespace ui
