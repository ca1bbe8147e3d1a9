#ifndef TOLVANE_TESTS_SUPPORT_FAKE_HELP_VIEWER_H
#define TOLVANE_TESTS_SUPPORT_FAKE_HELP_VIEWER_H

#include <windows.h>

#include <string>
#include <vector>

// One request that reached the help viewer.
struct HelpRequest {
    HWND caller;  // the window WinHelp was called with
    UINT command; // HELP_CONTEXT, HELP_CONTENTS, ...
    LONG context; // the command's data: the help context for HELP_CONTEXT
    std::string file;
};

// Stands in for the Windows help viewer. WinHelp hands each request to an existing
// top-level window of class MS_WINHELP by WM_COPYDATA before it tries to start the viewer,
// so a hidden window of that class in the test's process receives the requests of a
// program in this process or in another. They arrive while the test handles its messages.
class FakeHelpViewer {
public:
    // A viewer that answers FALSE is one that could not be started.
    explicit FakeHelpViewer(BOOL answer = TRUE);
    FakeHelpViewer(const FakeHelpViewer&) = delete;
    FakeHelpViewer& operator=(const FakeHelpViewer&) = delete;
    ~FakeHelpViewer();

    HWND Window() const { return m_hWnd; }
    const std::vector<HelpRequest>& Requests() const { return m_requests; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_answer;
    HWND m_hWnd = nullptr;
    std::vector<HelpRequest> m_requests;
};

#endif
