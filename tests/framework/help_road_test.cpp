// F1 in a running dialog asks the help viewer for that dialog's help; a window of the test
// process plays the viewer.
#include "tests/support/fake_help_viewer.h"
#include "tests/support/test_app.h"

#include "dialogs/tolvane_dlg.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The help file is expected beside the test program under the same name: everything from the last
// dot of the path is replaced by ".HLP".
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
    // The main window is set before the modal loop starts, because the steps read it while the
    // dialog runs.
    void RunCalculator(std::vector<Step> steps) {
        CTolvaneDlg calculator;
        app.m_pMainWnd = &calculator;
        RunModal(calculator, std::move(steps));
    }

    TestApp app;
};

// The second F1 falls while the about box is open, and the third after IDOK has closed it, so the
// context must change to the about box and back again.
TEST_F(HelpRoadTest, F1AsksForTheHelpOfTheDialogInFront) {
    FakeHelpViewer viewer(TRUE);
    // Filled in by the first step, since the handle exists only while the dialog runs.
    HWND caller = nullptr;
    // The requests name the main window as their caller.
    RunCalculator({[&] { caller = app.m_pMainWnd->m_hWnd; }, [] { PostKeyDown(VK_F1); },
                   [] { ::PostMessageA(RunningDialogWindow(), WM_SYSCOMMAND, IDM_ABOUT, 0); },
                   [] { PostKeyDown(VK_F1); }, [] { PostCommand(IDOK); },
                   [] { PostKeyDown(VK_F1); }, [] { PostCommand(IDCANCEL); }});

    // Stops the test on a wrong count, because the loop below indexes three requests.
    ASSERT_EQ(viewer.Requests().size(), 3u);
    const LONG expected[] = {ContextOf(IDD_MAIN), ContextOf(IDD_ABOUT), ContextOf(IDD_MAIN)};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(viewer.Requests()[i].command, UINT{HELP_CONTEXT});
        EXPECT_EQ(viewer.Requests()[i].context, expected[i]);
        EXPECT_EQ(viewer.Requests()[i].file, ExpectedHelpFile());
        EXPECT_EQ(viewer.Requests()[i].caller, caller);
    }
    // A literal pins the sum of the base and the template number, which the expectations above
    // would follow if either changed.
    EXPECT_EQ(ContextOf(IDD_MAIN), 0x20066);
}

// The key state is altered inside the running dialog: the modifier goes down before F1 is posted
// and is restored in a later step, so that the next round starts with one modifier only.
TEST_F(HelpRoadTest, F1WithShiftCtrlOrAltIsNotAHelpRequest) {
    FakeHelpViewer viewer(TRUE);
    for (const BYTE modifier : {BYTE{VK_SHIFT}, BYTE{VK_CONTROL}, BYTE{VK_MENU}}) {
        SCOPED_TRACE(modifier);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        const BYTE before = keys[modifier];
        // SetKeyboardState replaces all 256 entries, so the current table is read first and one
        // byte changed. The high bit, 0x80, marks a key as down.
        const auto press = [modifier](BYTE state) {
            BYTE current[256];
            ::GetKeyboardState(current);
            current[modifier] = state;
            ::SetKeyboardState(current);
        };
        RunCalculator({[&] { press(0x80); }, [] { PostKeyDown(VK_F1); }, [&] { press(before); },
                       [] { PostCommand(IDCANCEL); }});
    }
    EXPECT_TRUE(viewer.Requests().empty());
}

// The viewer answers FALSE this time but still records the request, so the count below shows that
// the request was made once and not repeated.
TEST_F(HelpRoadTest, AViewerThatCannotStartGivesAMessageBoxNamedAfterTheApplication) {
    FakeHelpViewer viewer(FALSE);
    SeenMessageBox seen;
    RunCalculator({[] { PostKeyDown(VK_F1); },
                   // Runs inside the message box's own loop.
                   [&] { seen = ReadAndCloseMessageBox(); }, [] { PostCommand(IDCANCEL); }});

    EXPECT_EQ(viewer.Requests().size(), 1u);
    // The handle stays null if no message box was found, and then the caption and the texts would
    // mean nothing.
    ASSERT_NE(seen.window, nullptr);
    EXPECT_EQ(seen.caption, "framework_tests");
    EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), "Failed to launch help."),
              seen.texts.end());
}

} // namespace
