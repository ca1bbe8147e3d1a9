#ifndef TOLVANE_FRAMEWORK_DATA_EXCHANGE_H
#define TOLVANE_FRAMEWORK_DATA_EXCHANGE_H

#include "framework/wnd.h"

// One run of a dialog's DoDataExchange: which dialog, and which way the data goes.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
};

// Binds the dialog's control nIDC to the window object, once: later exchanges leave an
// already bound object as it is. A dialog without that control, or a control bound to
// another object, is a fault of the program: AfxFatalError reports it and ends the program.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);

#endif
