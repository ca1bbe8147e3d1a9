#include "framework/fatal_error.h"

#include "framework/win_app.h"

#include <cstdio>
#include <cstdlib>

void AfxFatalError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    const CWinApp* app = AfxGetApp();
    const char* caption =
        app != nullptr && !app->m_appName.empty() ? app->m_appName.c_str() : "Fatal error";
    // Task-modal: no owner is needed, and no other window of the program takes input meanwhile.
    ::MessageBoxA(nullptr, message.c_str(), caption, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    // Nothing more of the program runs: no destructor of a half-built dialog.
    std::_Exit(kFatalErrorExitCode);
}
