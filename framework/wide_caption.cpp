/*
 * Puts a wide procedure in front of a window's own, so that the caption's text messages reach the
 * wide default procedure. The earlier procedure is kept in a window property, which also marks the
 * window as already done. SetWideCaption and GetWideCaption send those same messages, so
 * EnableWideCaption has to come before them.
 */
#include "framework/wide_caption.h"

namespace {

// The window property that holds the procedure the wide one stands in front of.
constexpr wchar_t kPreviousProcedure[] = L"Framework.AnsiWindowProc";

WNDPROC PreviousProcedure(HWND window) {
    return reinterpret_cast<WNDPROC>(::GetPropW(window, kPreviousProcedure));
}

LRESULT CALLBACK WideCaptionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = PreviousProcedure(window);
    switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // A dialog leaves these to the default procedure; its wide form keeps every letter.
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The window's last message: its old procedure is restored and the property removed, while the
    // local copy still serves the final call.
    case WM_NCDESTROY: {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropW(window, kPreviousProcedure);
        return ::CallWindowProcW(previous, window, message, wParam, lParam);
    }
    default:
        return ::CallWindowProcW(previous, window, message, wParam, lParam);
    }
}

} // namespace

void EnableWideCaption(HWND window) {
    if (window == nullptr || PreviousProcedure(window) != nullptr) {
        return;
    }
    // The property is set before the swap, so WideCaptionProc finds its predecessor from its first
    // message on.
    const auto previous = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
    ::SetPropW(window, kPreviousProcedure, reinterpret_cast<HANDLE>(previous));
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WideCaptionProc));
}

void SetWideCaption(HWND window, const std::wstring& caption) {
    ::SetWindowTextW(window, caption.c_str());
}

std::wstring GetWideCaption(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // One character more for the terminator that GetWindowTextW writes; the resize drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}
