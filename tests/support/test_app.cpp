/*
 * Drives a modal dialog from within its own message loop. RunModal fills a queue and starts a
 * thread timer; each tick runs one step, and steps act by posting keys or commands, or by reading
 * a message box. The queue and the idle count are shared by the whole process, so one RunModal
 * must end before another begins.
 */
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr UINT kTickMilliseconds = 30;
// 200 ticks of 30 ms give the dialog about six seconds to close.
constexpr int kIdleTicksBeforeGivingUp = 200;

std::deque<Step> g_steps;
int g_idleTicks = 0;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_steps.empty()) {
        if (++g_idleTicks == kIdleTicksBeforeGivingUp) {
            ADD_FAILURE() << "the dialog stayed open after the last step";
            PostCommand(IDCANCEL);
            g_idleTicks = 0;
        }
        return;
    }
    // Taken off the queue first: the step may run a nested loop that ticks again.
    const Step step = std::move(g_steps.front());
    g_steps.pop_front();
    step();
}

} // namespace

INT_PTR RunModal(CDialog& dialog, std::vector<Step> steps) {
    g_steps.assign(steps.begin(), steps.end());
    g_idleTicks = 0;
    // Without a window the timer's messages go to the thread, so whichever loop is running
    // dispatches them to Tick.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMilliseconds, &Tick);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    // Steps remain if the dialog ended early.
    EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " steps did not run";
    g_steps.clear();
    return result;
}

HWND RunningDialogWindow() {
    const CDialog* dialog = CDialog::GetRunningModal();
    return dialog != nullptr ? dialog->m_hWnd : nullptr;
}

void PostKeyDown(UINT virtualKey) {
    // GetFocus sees only this thread's focus and may give null; the dialog then gets the key.
    const HWND focus = ::GetFocus();
    ::PostMessageA(focus != nullptr ? focus : RunningDialogWindow(), WM_KEYDOWN, virtualKey, 1);
}

void PostCommand(UINT id) {
    ::PostMessageA(RunningDialogWindow(), WM_COMMAND, id, 0);
}

namespace {

BOOL CALLBACK CollectText(HWND child, LPARAM texts) {
    char text[256] = {};
    ::GetWindowTextA(child, text, sizeof text);
    reinterpret_cast<std::vector<std::string>*>(texts)->push_back(text);
    return TRUE;
}

// A message box is a visible dialog of the system's class that no object of ours is bound to.
BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || CWnd::FromHandlePermanent(window) != nullptr ||
        !::IsWindowVisible(window)) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration at the first match.
    return FALSE;
}

} // namespace

SeenMessageBox ReadAndCloseMessageBox() {
    SeenMessageBox seen;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMessageBox,
                        reinterpret_cast<LPARAM>(&seen.window));
    if (seen.window == nullptr) {
        return seen;
    }
    // The texts are read before the OK command is posted, while the box still exists.
    char caption[256] = {};
    ::GetWindowTextA(seen.window, caption, sizeof caption);
    seen.caption = caption;
    ::EnumChildWindows(seen.window, &CollectText, reinterpret_cast<LPARAM>(&seen.texts));
    ::PostMessageA(seen.window, WM_COMMAND, IDOK, 0);
    return seen;
}
