/*
 * Runs the program's life cycle around one global pointer, g_app, which the CWinApp constructor
 * sets and its destructor clears. AfxWinMain attaches the instance, pumps messages in Run if
 * InitInstance succeeds, and returns what ExitInstance gives. The loop offers each message to
 * ProcessMessageFilter before dispatching it, which is how F1 becomes a command to the main
 * window.
 */
#include "framework/win_app.h"

#include "framework/dialog.h"

#include <cstddef>

namespace {

CWinApp* g_app = nullptr;

std::string ModulePath(HINSTANCE instance) {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(instance, path.data(), static_cast<DWORD>(path.size()));
        // A path that was cut short returns the full buffer size, so only a smaller length proves
        // it whole; otherwise the buffer grows from 260 to 520 and on. A failed call returns 0 and
        // gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Position just past the last path separator.
std::size_t FileNameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// Position of the extension's dot in the file name, or the end of the path.
std::size_t ExtensionStart(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    // A dot before the file name belongs to a folder: in C:\v1.2\tool the dot is at 5 and the name
    // starts at 8, so there is no extension.
    return dot == std::string::npos || dot < FileNameStart(path) ? path.size() : dot;
}

} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

HINSTANCE AfxGetResourceHandle() {
    if (g_app != nullptr && g_app->m_hInstance != nullptr) {
        return g_app->m_hInstance;
    }
    return ::GetModuleHandleA(nullptr);
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) {
    if (appName != nullptr) {
        m_appName = appName;
    }
    g_app = this;
}

CWinApp::~CWinApp() {
    // Another object constructed later may have replaced this one, and its registration must stay.
    if (g_app == this) {
        g_app = nullptr;
    }
}

void CWinApp::AttachInstance(HINSTANCE instance) {
    m_hInstance = instance;
    const std::string path = ModulePath(instance);
    if (m_appName.empty()) {
        const std::size_t start = FileNameStart(path);
        m_appName = path.substr(start, ExtensionStart(path) - start);
    }
    // C:\app\view.exe gives the name view and the help path C:\app\view.HLP.
    m_helpFilePath = path.substr(0, ExtensionStart(path)) + ".HLP";
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG msg;
    BOOL got;
    while ((got = ::GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        if (!ProcessMessageFilter(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // GetMessageA returns 0 for WM_QUIT, whose wParam is the exit code, and -1 on an error, which
    // leaves no code to read.
    m_exitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
    return m_exitCode;
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

bool CWinApp::ProcessMessageFilter(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1) {
        return false;
    }
    // GetKeyState sets the high bit of its result while a key is down, which makes the value
    // negative.
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 ||
        ::GetKeyState(VK_MENU) < 0) {
        return false;
    }
    if (m_pMainWnd == nullptr || m_pMainWnd->m_hWnd == nullptr) {
        return false;
    }
    m_pMainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
    return true;
}

void CWinApp::OnHelp() {
    const HWND mainWindow = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    const CDialog* dialog = CDialog::GetRunningModal();
    const BOOL started = dialog != nullptr
                             ? ::WinHelpA(mainWindow, m_helpFilePath.c_str(), HELP_CONTEXT,
                                          kDialogHelpContextBase + dialog->GetTemplateId())
                             : ::WinHelpA(mainWindow, m_helpFilePath.c_str(), HELP_CONTENTS, 0);
    if (!started) {
        // Owned by the dialog in front, which is the one the user is looking at.
        const HWND owner = dialog != nullptr ? dialog->m_hWnd : mainWindow;
        ::MessageBoxA(owner, "Failed to launch help.", m_appName.c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

int AfxWinMain(HINSTANCE instance) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    app->AttachInstance(instance);
    if (app->InitInstance()) {
        app->Run();
    }
    return app->ExitInstance();
}
