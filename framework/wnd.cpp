/*
 * Binds a CWnd to a window through a window property that holds the object's address. A message to
 * a subclassed window enters SubclassProc, which finds the object there, offers the message to
 * OnWndMsg and passes it to DefWindowProc when no handler took it. m_superProc is set only while a
 * window is subclassed and decides where DefWindowProc sends the message. WM_NCDESTROY ends the
 * binding.
 */
#include "framework/wnd.h"

#include "framework/win_app.h"

#include <cstddef>

namespace {

// The window property that leads from a window to the object bound to it.
constexpr char kObjectProperty[] = "Framework.CWnd";

} // namespace

CWnd::~CWnd() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    // An object that goes away before its window gives the procedure back, so no later message is
    // routed to a dead object.
    if (m_hWnd != nullptr) {
        Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return static_cast<CWnd*>(::GetPropA(hWnd, kObjectProperty));
}

void CWnd::Attach(HWND hWnd) {
    m_hWnd = hWnd;
    ::SetPropA(hWnd, kObjectProperty, this);
}

void CWnd::Detach() {
    if (m_superProc != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
        m_superProc = nullptr;
    }
    ::RemovePropA(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
}

bool CWnd::SubclassWindow(HWND hWnd) {
    // One object holds one window and a window has one object, so a second binding on either side
    // is refused.
    if (m_hWnd != nullptr || hWnd == nullptr || FromHandlePermanent(hWnd) != nullptr) {
        return false;
    }
    // The property has to be there before the swap, since SubclassProc looks the object up in it.
    Attach(hWnd);
    m_superProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    return true;
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (wnd == nullptr) {
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (!wnd->OnWndMsg(message, wParam, lParam, result)) {
        result = wnd->DefWindowProc(message, wParam, lParam);
    }
    // Unbinding comes after the handling, because DefWindowProc still needs m_hWnd and m_superProc
    // for this message.
    if (message == WM_NCDESTROY) {
        wnd->OnNcDestroy();
    }
    return result;
}

void CWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    Detach();
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // A handler may send a message that re-enters this method before it returns. Restoring the
    // outer message at the end lets a later Default() in that handler pass on the right one.
    const MSG outerMessage = m_currentMessage;
    m_currentMessage.hwnd = m_hWnd;
    m_currentMessage.message = message;
    m_currentMessage.wParam = wParam;
    m_currentMessage.lParam = lParam;

    bool handled = RouteMessage(message, wParam, lParam, result);
    // Commands the window does not handle itself are the application's (ID_HELP).
    if (!handled && message == WM_COMMAND && AfxGetApp() != nullptr) {
        handled = AfxGetApp()->RouteMessage(message, wParam, lParam, result);
    }

    m_currentMessage = outerMessage;
    return handled;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMessage.message, m_currentMessage.wParam,
                         m_currentMessage.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_superProc != nullptr) {
        return ::CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

std::string CWnd::GetWindowText() const {
    const int length = ::GetWindowTextLengthA(m_hWnd);
    if (length <= 0) {
        return {};
    }
    // The buffer has room for the terminator, and the resize cuts the text to what was copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}
