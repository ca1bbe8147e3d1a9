#ifndef TOLVANE_FRAMEWORK_WIN_APP_H
#define TOLVANE_FRAMEWORK_WIN_APP_H

#include "framework/cmd_target.h"
#include "framework/wnd.h"

#include <string>

// The standard help command: F1 sends it to the main window, which leaves it to the
// application's map.
constexpr UINT ID_HELP = 0xE146;
// Help contexts of dialogs: this base plus the dialog's template number.
constexpr DWORD kDialogHelpContextBase = 0x20000;

// The application. The program defines exactly one static object of a class derived from
// it; the object registers itself on construction, and the entry code (WinMain) finds it,
// calls InitInstance, runs the message loop if InitInstance returns TRUE, then ExitInstance.
class CWinApp : public CCmdTarget {
public:
    // With a null name the application is named after its executable's file name.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Called by the entry code before InitInstance: the instance, the application's name
    // and its help file path.
    void AttachInstance(HINSTANCE instance);

    virtual BOOL InitInstance();
    virtual int Run();
    // Returns the process's exit code.
    virtual int ExitInstance();

    // Handles F1 (without Shift, Ctrl or Alt) for the modal loops: sends ID_HELP to the main
    // window. Returns true when the message was used up.
    bool ProcessMessageFilter(const MSG& msg);

    // Asks the help viewer for the help of the innermost running modal dialog.
    void OnHelp();

    // Windows 4.0 and later draw dialog controls in 3D themselves, and this runtime needs
    // a later Windows than that: there is nothing to install. Returns FALSE.
    BOOL Enable3dControlsStatic() { return FALSE; }

    HINSTANCE m_hInstance = nullptr;
    std::string m_appName;
    std::string m_helpFilePath;
    // The application's main window; cleared by the framework when that window is destroyed,
    // or when its object goes away without ever having had a window.
    CWnd* m_pMainWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

    // What ExitInstance returns: the code of the WM_QUIT that ended Run, or, for a program
    // that ends without running the loop, what InitInstance leaves here.
    int m_exitCode = 0;
};

// The one application object, or nullptr.
CWinApp* AfxGetApp();
// Where the program's resources are: the application's instance.
HINSTANCE AfxGetResourceHandle();
// The entry code's work, after the C++ runtime has constructed the application object.
int AfxWinMain(HINSTANCE instance);

// Dialogs are made by the system's dialog manager, which hosts Windows' own controls; no
// dialog of this framework holds an OLE control, so enabling their hosting needs no work.
inline void AfxEnableControlContainer() {}

#endif
