#include "app/tolvane_app.h"

#include "app/command_line.h"
#include "dialogs/tolvane_dlg.h"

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
    dlg.DoModal();

    // The calculator was the program's only window: skip the message loop and end.
    return FALSE;
}
