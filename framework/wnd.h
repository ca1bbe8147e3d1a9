#ifndef TOLVANE_FRAMEWORK_WND_H
#define TOLVANE_FRAMEWORK_WND_H

#include "framework/cmd_target.h"
#include "framework/menu.h"

#include <string>

// A window object, bound to one window (m_hWnd) while that window lives; it creates none
// itself. Messages reach it through the dialog procedure (CDialog) or through
// subclassing (SubclassWindow), and OnWndMsg routes each of them.
class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;

    // The object bound to a window by this framework, or nullptr.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Binds this object to an existing window and routes its messages through this object
    // first, the window's own procedure second.
    bool SubclassWindow(HWND hWnd);

    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    HICON SetIcon(HICON icon, BOOL bigIcon);
    CMenu GetSystemMenu(BOOL revert) const { return CMenu(::GetSystemMenu(m_hWnd, revert)); }
    // The whole text, however long.
    std::string GetWindowText() const;
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }

    // The message being handled goes on to the window's default processing.
    LRESULT Default();

protected:
    // Runs the handler of this object's message maps (or, for commands it does not handle,
    // the application's). Returns false when nothing handled the message.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The window's processing without this object: the subclassed window's own procedure.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void Attach(HWND hWnd);
    // Unbinds the object when its window goes away.
    void OnNcDestroy();

    // Default handling for the handlers that classes put in their maps.
    void OnPaint() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }

private:
    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();

    WNDPROC m_superProc = nullptr;
    // The message OnWndMsg is routing, for Default().
    MSG m_currentMessage{};
};

#endif
