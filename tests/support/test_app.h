#ifndef TOLVANE_TESTS_SUPPORT_TEST_APP_H
#define TOLVANE_TESTS_SUPPORT_TEST_APP_H

#include "framework/framework.h"

#include <functional>
#include <string>
#include <vector>

// The application object of a test: registered for the test's lifetime, named after the
// test executable, with F1's help command routed to CWinApp::OnHelp as in the program.
class TestApp : public CWinApp {
public:
    TestApp() { AttachInstance(::GetModuleHandleA(nullptr)); }

    DECLARE_MESSAGE_MAP()
};

using Step = std::function<void()>;

// Runs the dialog modally while the steps run one after another, each from a timer tick
// inside whichever modal loop (the dialog's, a nested dialog's, a message box's) is running
// at that moment. The last step should end the dialog; if the dialog is still open well
// after the steps ran out, the test fails and the dialog is cancelled.
INT_PTR RunModal(CDialog& dialog, std::vector<Step> steps);

// The window of the innermost running modal dialog.
HWND RunningDialogWindow();
// Posts the key press to the focused control of the innermost running dialog, as the
// keyboard would.
void PostKeyDown(UINT virtualKey);
// Posts the command to the innermost running dialog.
void PostCommand(UINT id);

// A message box as the user sees it: its caption and the texts of its controls.
struct SeenMessageBox {
    HWND window = nullptr; // nullptr: no message box was shown
    std::string caption;
    std::vector<std::string> texts;
};
// From a step running inside a message box's loop: reads the message box this thread
// shows and closes it with its OK button.
SeenMessageBox ReadAndCloseMessageBox();

#endif
