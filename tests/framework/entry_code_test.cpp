// The entry code ends the program with the exit code the application leaves: the code of
// the WM_QUIT that ended its message loop, or, for a program whose one window is a modal
// dialog, a failure code when that dialog could not be created.
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs a dialog as its one window, as Tolvane does, from a template that does not exist.
class AppWithoutItsDialog : public CWinApp {
public:
    BOOL InitInstance() override {
        CDialog dialog(4242);
        m_pMainWnd = &dialog;
        if (dialog.DoModal() == -1) {
            m_exitCode = EXIT_FAILURE;
        }
        return FALSE;
    }
};

TEST(EntryCode, EndsWithTheFailureCodeInitInstanceLeaves) {
    AppWithoutItsDialog app;
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr)), EXIT_FAILURE);
}

// Posts the quit request before the message loop starts.
class QuittingApp : public CWinApp {
public:
    BOOL InitInstance() override {
        ::PostQuitMessage(7);
        return TRUE;
    }
};

TEST(EntryCode, EndsWithTheQuitCodeOfTheMessageLoop) {
    QuittingApp app;
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr)), 7);
}

} // namespace
