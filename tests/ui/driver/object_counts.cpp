/*
 * Asks a library hooked into another process's window thread for object counts. Count sends a
 * registered message to the watched window and then reads the answer, with the counts in wParam
 * and lParam, from a message-only window of its own. That window belongs to the thread that
 * created the ObjectCounter, so Count and the destructor must run on that thread.
 */
#include "tests/ui/driver/object_counts.h"

#include "tests/ui/driver/program.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ui {

std::ostream& operator<<(std::ostream& out, const ObjectCounts& counts) {
    return out << "{gdi " << counts.gdi << ", user " << counts.user << "}";
}

ObjectCounter::ObjectCounter(HWND window) : m_window(window) {
    const char* path = std::getenv("TOLVANE_OBJECT_PROBE");
    if (path == nullptr || *path == '\0') {
        throw std::runtime_error("TOLVANE_OBJECT_PROBE does not name the object probe");
    }
    // The hooked process loads the library by the path this process loaded it from.
    m_probe = LoadLibraryA(ToWindowsPath(path).c_str());
    auto hook = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(m_probe, "ObjectProbeHook")));
    if (hook == nullptr) {
        throw std::runtime_error(std::string("cannot load the object probe ") + path);
    }
    // The thread identifier limits the hook to the window's own thread. If hooking fails, m_hook
    // stays null and Count returns nothing.
    m_hook =
        SetWindowsHookExA(WH_CALLWNDPROC, hook, m_probe, GetWindowThreadProcessId(window, nullptr));
    m_replyWindow =
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

ObjectCounter::~ObjectCounter() {
    // The hook goes first, since its procedure lives in the library that is freed last.
    if (m_hook != nullptr) {
        UnhookWindowsHookEx(m_hook);
    }
    DestroyWindow(m_replyWindow);
    FreeLibrary(m_probe);
}

std::optional<ObjectCounts> ObjectCounter::Count() const {
    const UINT message = RegisterWindowMessageA("Tolvane.ObjectProbe");
    DWORD_PTR ignored = 0;
    // A WH_CALLWNDPROC hook sees sent messages, not posted ones, so the request has to be sent.
    if (m_hook == nullptr ||
        !SendMessageTimeoutA(m_window, message, reinterpret_cast<WPARAM>(m_replyWindow), 0,
                             SMTO_ABORTIFHUNG, 30000, &ignored)) {
        return std::nullopt;
    }
    MSG reply;
    const ULONGLONG deadline = GetTickCount64() + 30000;
    // The reply has its own time limit after the send, so a silent probe can hold the caller for
    // up to about 60 seconds.
    while (GetTickCount64() < deadline) {
        if (PeekMessageA(&reply, m_replyWindow, message, message, PM_REMOVE)) {
            return ObjectCounts{static_cast<long>(reply.wParam), static_cast<long>(reply.lParam)};
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return std::nullopt;
}

} // namespace ui
