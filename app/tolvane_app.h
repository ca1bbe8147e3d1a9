#ifndef TOLVANE_APP_TOLVANE_APP_H
#define TOLVANE_APP_TOLVANE_APP_H

#include "framework/framework.h"

// The application: runs the calculator as its one window, then ends.
class CTolvaneApp : public CWinApp {
public:
    CTolvaneApp() : CWinApp(nullptr) {}

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

#endif
