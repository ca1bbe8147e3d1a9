#include "framework/dialog.h"

#include "framework/dialog_placement.h"
#include "framework/win_app.h"
#include "framework/work_area.h"

CDialog* CDialog::s_runningModal = nullptr;

namespace {

// Messages whose dialog-procedure result is the message result itself rather than a
// handled flag with the result in DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
        return true;
    default:
        return false;
    }
}

const void* LoadDialogTemplate(HINSTANCE instance, UINT templateId) {
    const HRSRC resource = ::FindResourceA(instance, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    const HGLOBAL loaded = resource != nullptr ? ::LoadResource(instance, resource) : nullptr;
    return loaded != nullptr ? ::LockResource(loaded) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// Why the framework runs its own modal loop over CreateDialogIndirectParam rather than the
// system's (DialogBox): the application must see every message of every modal loop before
// it is dispatched (CWinApp::ProcessMessageFilter turns F1 into the help command for the
// dialog in front), and the system's loop keeps its messages to itself. Owning the loop
// means doing by hand what DialogBox does: disable the owner while the dialog runs and
// enable it again before the dialog goes, so that the owner is the window activated next;
// hand the keyboard to IsDialogMessage, which gives Tab, Enter, Escape and the arrow keys
// their meaning; wake the loop when EndDialog is called (see there); and leave a WM_QUIT
// to the enclosing loop.
INT_PTR CDialog::DoModal() {
    const HINSTANCE instance = AfxGetResourceHandle();
    const void* dialogTemplate = LoadDialogTemplate(instance, m_nIDTemplate);
    if (dialogTemplate == nullptr) {
        return -1;
    }
    m_leavesPlacementOpen = TemplateLeavesPlacementOpen(dialogTemplate);

    // Modal: the owner takes no input while the dialog runs.
    const HWND owner = FindOwner();
    const bool disablesOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disablesOwner) {
        ::EnableWindow(owner, FALSE);
    }

    m_outerModal = s_runningModal;
    s_runningModal = this;
    m_endRequested = false;
    m_modalResult = -1;
    const HWND hWnd =
        ::CreateDialogIndirectParamA(instance, static_cast<LPCDLGTEMPLATEA>(dialogTemplate), owner,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (hWnd != nullptr && m_hWnd != nullptr) {
        if (!m_endRequested && !::IsWindowVisible(m_hWnd)) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        }
        RunModalLoop();
    }

    // Enable the owner first, so that it is activated when the dialog goes.
    if (disablesOwner) {
        ::EnableWindow(owner, TRUE);
    }
    if (m_hWnd != nullptr) {
        ::DestroyWindow(m_hWnd);
    }
    s_runningModal = m_outerModal;
    return m_modalResult;
}

void CDialog::RunModalLoop() {
    MSG msg;
    while (!m_endRequested && m_hWnd != nullptr) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                // Leave the quit request for the enclosing loop.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            }
            break;
        }
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->ProcessMessageFilter(msg)) {
            continue;
        }
        if (m_hWnd == nullptr || !::IsDialogMessageA(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    m_endRequested = true;
    // Wake the modal loop: a request made while handling a message sent from another
    // thread or program (a button pressed by BM_CLICK) leaves no message for GetMessage.
    if (m_hWnd != nullptr) {
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
}

HWND CDialog::FindOwner() const {
    if (m_pParentWnd != nullptr) {
        return m_pParentWnd->m_hWnd;
    }
    if (s_runningModal != nullptr && s_runningModal->m_hWnd != nullptr) {
        return s_runningModal->m_hWnd;
    }
    const CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd != this) {
        return app->m_pMainWnd->m_hWnd;
    }
    return nullptr;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        reinterpret_cast<CDialog*>(lParam)->Attach(hWnd);
    }
    auto* dialog = static_cast<CDialog*>(FromHandlePermanent(hWnd));
    if (dialog == nullptr) {
        return FALSE;
    }
    if (dialog->m_declineNextCall) {
        dialog->m_declineNextCall = false;
        return FALSE;
    }

    LRESULT result = 0;
    const bool handled = dialog->OnWndMsg(message, wParam, lParam, result);
    if (message == WM_NCDESTROY) {
        dialog->OnNcDestroy();
    }
    if (!handled) {
        return FALSE;
    }
    if (ReturnsResultDirectly(message)) {
        return static_cast<INT_PTR>(result);
    }
    ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr) {
        return 0;
    }
    m_declineNextCall = true;
    const LRESULT result = ::DefDlgProcA(m_hWnd, message, wParam, lParam);
    m_declineNextCall = false;
    return result;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    const BOOL result = OnInitDialog();
    if (m_leavesPlacementOpen && m_hWnd != nullptr) {
        PlaceWindow();
    }
    return result;
}

void CDialog::PlaceWindow() {
    RECT dialogRect;
    ::GetWindowRect(m_hWnd, &dialogRect);
    const SIZE size{dialogRect.right - dialogRect.left, dialogRect.bottom - dialogRect.top};

    POINT position;
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner == nullptr) {
        position = CentreInArea(size, PrimaryWorkArea());
    } else {
        const RECT workArea = WorkAreaOf(owner);
        if (::IsIconic(owner)) {
            position = CentreInArea(size, workArea);
        } else {
            RECT ownerRect;
            ::GetWindowRect(owner, &ownerRect);
            position = CentreOverOwner(size, ownerRect, workArea);
        }
    }
    ::SetWindowPos(m_hWnd, nullptr, position.x, position.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}
