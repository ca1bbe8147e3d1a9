#include "app/tolvane_app.h"

#include "app/command_line.h"
#include "dialogs/tolvane_dlg.h"

#include <cstdlib>

namespace {

// The one application object; the entry code finds it.
CTolvaneApp theApp;

} // namespace

BEGIN_MESSAGE_MAP(CTolvaneApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CTolvaneApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CTolvaneDlg dlg;
    dlg.OpenWhenShown(CommandLineFiles());
    m_pMainWnd = &dlg;
    if (dlg.DoModal() == -1) {
        // The calculator could not be created: the program did nothing, and its exit code
        // says so rather than reading like a user who closed it.
        m_exitCode = EXIT_FAILURE;
    }

    // The calculator was the program's only window: skip the message loop and end.
    return FALSE;
}
