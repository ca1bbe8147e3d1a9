#ifndef TOLVANE_DIALOGS_ABOUT_BOX_H
#define TOLVANE_DIALOGS_ABOUT_BOX_H

#include "framework/framework.h"

// The about box: the program's icon, name and version, and an OK button.
class CAboutBox : public CDialog {
public:
    CAboutBox();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

#endif
