// F1 in a running dialog asks the help viewer for that dialog's help. WinHelp hands the
// request to an existing top-level window of class MS_WINHELP by WM_COPYDATA, so a hidden
// window of that class in the test process plays the viewer.
#include "tests/framework/test_app.h"

#include "dialogs/tolvane_dlg.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The request block WinHelp sends with WM_COPYDATA.
struct HelpRequestBlock {
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD fileNameOffset;
    WORD dataOffset;
};

struct HelpRequest {
    HWND caller;
    UINT command;
    LONG context;
    std::string file;
};

class FakeHelpViewer {
public:
    // A viewer that answers FALSE is one that could not be started.
    explicit FakeHelpViewer(BOOL answer) : m_answer(answer) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &FakeHelpViewer::WindowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "MS_WINHELP";
        ::RegisterClassA(&windowClass);
        m_hWnd = ::CreateWindowExA(0, "MS_WINHELP", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    FakeHelpViewer(const FakeHelpViewer&) = delete;
    FakeHelpViewer& operator=(const FakeHelpViewer&) = delete;
    ~FakeHelpViewer() { ::DestroyWindow(m_hWnd); }

    std::vector<HelpRequest> requests;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* viewer = reinterpret_cast<FakeHelpViewer*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (message != WM_COPYDATA || viewer == nullptr) {
            return ::DefWindowProcA(hWnd, message, wParam, lParam);
        }
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* block = static_cast<const HelpRequestBlock*>(copy->lpData);
        const char* bytes = static_cast<const char*>(copy->lpData);
        viewer->requests.push_back(
            {reinterpret_cast<HWND>(wParam), block->command, block->data,
             block->fileNameOffset != 0 ? bytes + block->fileNameOffset : ""});
        return viewer->m_answer;
    }

    BOOL m_answer;
    HWND m_hWnd;
};

std::string ExpectedHelpFile() {
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, length);
    return file.substr(0, file.rfind('.')) + ".HLP";
}

LONG ContextOf(UINT dialogTemplate) {
    return static_cast<LONG>(kDialogHelpContextBase + dialogTemplate);
}

class HelpRoadTest : public testing::Test {
protected:
    void RunCalculator(std::vector<Step> steps) {
        CTolvaneDlg calculator;
        app.m_pMainWnd = &calculator;
        RunModal(calculator, std::move(steps));
    }

    TestApp app;
};

TEST_F(HelpRoadTest, F1AsksForTheHelpOfTheDialogInFront) {
    FakeHelpViewer viewer(TRUE);
    HWND caller = nullptr;
    // The requests name the main window as their caller.
    RunCalculator({[&] { caller = app.m_pMainWnd->m_hWnd; }, [] { PostKeyDown(VK_F1); },
                   [] { ::PostMessageA(RunningDialogWindow(), WM_SYSCOMMAND, IDM_ABOUT, 0); },
                   [] { PostKeyDown(VK_F1); }, [] { PostCommand(IDOK); },
                   [] { PostKeyDown(VK_F1); }, [] { PostCommand(IDCANCEL); }});

    ASSERT_EQ(viewer.requests.size(), 3u);
    const LONG expected[] = {ContextOf(IDD_MAIN), ContextOf(IDD_ABOUT), ContextOf(IDD_MAIN)};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(viewer.requests[i].command, UINT{HELP_CONTEXT});
        EXPECT_EQ(viewer.requests[i].context, expected[i]);
        EXPECT_EQ(viewer.requests[i].file, ExpectedHelpFile());
        EXPECT_EQ(viewer.requests[i].caller, caller);
    }
    EXPECT_EQ(ContextOf(IDD_MAIN), 0x20066);
}

TEST_F(HelpRoadTest, F1WithShiftCtrlOrAltIsNotAHelpRequest) {
    FakeHelpViewer viewer(TRUE);
    for (const BYTE modifier : {BYTE{VK_SHIFT}, BYTE{VK_CONTROL}, BYTE{VK_MENU}}) {
        SCOPED_TRACE(modifier);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        const BYTE before = keys[modifier];
        const auto press = [modifier](BYTE state) {
            BYTE current[256];
            ::GetKeyboardState(current);
            current[modifier] = state;
            ::SetKeyboardState(current);
        };
        RunCalculator({[&] { press(0x80); }, [] { PostKeyDown(VK_F1); }, [&] { press(before); },
                       [] { PostCommand(IDCANCEL); }});
    }
    EXPECT_TRUE(viewer.requests.empty());
}

// The message box of a help viewer that cannot be started: its caption and texts.
struct SeenMessageBox {
    std::string caption;
    std::vector<std::string> texts;
};

BOOL CALLBACK CollectText(HWND child, LPARAM lParam) {
    char text[256] = {};
    ::GetWindowTextA(child, text, sizeof text);
    reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(text);
    return TRUE;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM lParam) {
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || CWnd::FromHandlePermanent(window) != nullptr ||
        !::IsWindowVisible(window)) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(lParam) = window;
    return FALSE;
}

TEST_F(HelpRoadTest, AViewerThatCannotStartGivesAMessageBoxNamedAfterTheApplication) {
    FakeHelpViewer viewer(FALSE);
    HWND messageBox = nullptr;
    SeenMessageBox seen;
    RunCalculator({[] { PostKeyDown(VK_F1); },
                   [&] {
                       // Runs inside the message box's own loop.
                       ::EnumThreadWindows(::GetCurrentThreadId(), &FindMessageBox,
                                           reinterpret_cast<LPARAM>(&messageBox));
                       if (messageBox == nullptr) {
                           return;
                       }
                       char caption[256] = {};
                       ::GetWindowTextA(messageBox, caption, sizeof caption);
                       seen.caption = caption;
                       ::EnumChildWindows(messageBox, &CollectText,
                                          reinterpret_cast<LPARAM>(&seen.texts));
                       ::PostMessageA(messageBox, WM_COMMAND, IDOK, 0);
                   },
                   [] { PostCommand(IDCANCEL); }});

    EXPECT_EQ(viewer.requests.size(), 1u);
    ASSERT_NE(messageBox, nullptr);
    EXPECT_EQ(seen.caption, "framework_tests");
    EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), "Failed to launch help."),
              seen.texts.end());
}

} // namespace
