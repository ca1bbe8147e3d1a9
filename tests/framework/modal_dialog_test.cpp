// Modal dialogs as the program runs them: ownership, placement over the owner, the main
// window pointer, and the system's own processing behind the handlers.
#include "tests/support/test_app.h"

#include "dialogs/tolvane_dlg.h"
#include "framework/dialog_placement.h"
#include "framework/work_area.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

SIZE SizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Where the dialogs belong is read from the system, not through the framework's own
// lookup (framework/work_area.h), so that the tests check the framework's choice of
// monitor too. SPI_GETWORKAREA answers for the primary monitor.
RECT PrimaryWorkAreaBySystem() {
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

class ModalDialogTest : public testing::Test {
protected:
    TestApp app;
};

TEST_F(ModalDialogTest, MainDialogHasNoOwnerAndIsCentredOnThePrimaryWorkArea) {
    CTolvaneDlg calculator;
    RECT rect{};
    HWND owner = reinterpret_cast<HWND>(1);
    RunModal(calculator, {[&] {
                              rect = WindowRect(RunningDialogWindow());
                              owner = ::GetWindow(RunningDialogWindow(), GW_OWNER);
                          },
                          [] { PostCommand(IDCANCEL); }});
    EXPECT_EQ(owner, nullptr);
    const POINT expected = CentreInArea(SizeOf(rect), PrimaryWorkAreaBySystem());
    EXPECT_EQ(rect.left, expected.x);
    EXPECT_EQ(rect.top, expected.y);
}

enum class OwnerPlace { Unmoved, NearTheRightEdge, PastTheBottomLeftCorner, Minimised };

class AboutBoxPlacementTest : public ModalDialogTest,
                              public testing::WithParamInterface<OwnerPlace> {};

// The about box is owned by the calculator, which it disables, and is centred over it,
// kept inside the work area, or centred on the work area while the calculator is minimised.
TEST_P(AboutBoxPlacementTest, OwnedByTheCalculatorAndPlacedOverIt) {
    CTolvaneDlg calculator;
    app.m_pMainWnd = &calculator;
    HWND calculatorWindow = nullptr;
    RECT calculatorRect{};
    RECT aboutRect{};
    HWND aboutOwner = nullptr;
    BOOL calculatorEnabledWhileOpen = TRUE;
    BOOL calculatorEnabledAfterwards = FALSE;

    RunModal(calculator, {[&] {
                              calculatorWindow = RunningDialogWindow();
                              const RECT work = WorkAreaOf(calculatorWindow);
                              const RECT rect = WindowRect(calculatorWindow);
                              switch (GetParam()) {
                              case OwnerPlace::Unmoved:
                                  break;
                              case OwnerPlace::NearTheRightEdge:
                                  ::SetWindowPos(calculatorWindow, nullptr, work.right - 60,
                                                 rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                                  break;
                              case OwnerPlace::PastTheBottomLeftCorner:
                                  ::SetWindowPos(calculatorWindow, nullptr, work.left - 200,
                                                 work.bottom - 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                                  break;
                              case OwnerPlace::Minimised:
                                  ::ShowWindow(calculatorWindow, SW_MINIMIZE);
                                  break;
                              }
                              calculatorRect = WindowRect(calculatorWindow);
                              ::PostMessageA(calculatorWindow, WM_SYSCOMMAND, IDM_ABOUT, 0);
                          },
                          [&] {
                              aboutRect = WindowRect(RunningDialogWindow());
                              aboutOwner = ::GetWindow(RunningDialogWindow(), GW_OWNER);
                              calculatorEnabledWhileOpen = ::IsWindowEnabled(calculatorWindow);
                              PostCommand(IDOK);
                          },
                          [&] {
                              calculatorEnabledAfterwards = ::IsWindowEnabled(calculatorWindow);
                              PostCommand(IDCANCEL);
                          }});

    EXPECT_EQ(aboutOwner, calculatorWindow);
    EXPECT_FALSE(calculatorEnabledWhileOpen);
    EXPECT_TRUE(calculatorEnabledAfterwards);
    const RECT work = PrimaryWorkAreaBySystem();
    const POINT expected = GetParam() == OwnerPlace::Minimised
                               ? CentreInArea(SizeOf(aboutRect), work)
                               : CentreOverOwner(SizeOf(aboutRect), calculatorRect, work);
    EXPECT_EQ(aboutRect.left, expected.x);
    EXPECT_EQ(aboutRect.top, expected.y);
    EXPECT_GE(aboutRect.left, work.left);
    EXPECT_LE(aboutRect.right, work.right);
    EXPECT_LE(aboutRect.bottom, work.bottom);
}

std::string NameOf(const testing::TestParamInfo<OwnerPlace>& place) {
    switch (place.param) {
    case OwnerPlace::Unmoved:
        return "Unmoved";
    case OwnerPlace::NearTheRightEdge:
        return "NearTheRightEdge";
    case OwnerPlace::PastTheBottomLeftCorner:
        return "PastTheBottomLeftCorner";
    case OwnerPlace::Minimised:
        return "Minimised";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Placement, AboutBoxPlacementTest,
                         testing::Values(OwnerPlace::Unmoved, OwnerPlace::NearTheRightEdge,
                                         OwnerPlace::PastTheBottomLeftCorner,
                                         OwnerPlace::Minimised),
                         &NameOf);

TEST_F(ModalDialogTest, MainWindowPointerIsClearedWhenItsWindowGoes) {
    CTolvaneDlg calculator;
    app.m_pMainWnd = &calculator;
    CWnd* duringTheLoop = nullptr;
    RunModal(calculator, {[&] { duringTheLoop = app.m_pMainWnd; }, [] { PostCommand(IDOK); }});
    EXPECT_EQ(duringTheLoop, &calculator);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(ModalDialogTest, MainWindowPointerIsClearedWhenADialogThatNeverOpenedGoes) {
    {
        CDialog missing(4242); // no such template
        app.m_pMainWnd = &missing;
        EXPECT_EQ(missing.DoModal(), -1);
        EXPECT_EQ(app.m_pMainWnd, &missing);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// Closing from the system menu goes through the calculator's OnSysCommand to the system's
// own processing, which turns it into the cancel command.
TEST_F(ModalDialogTest, SystemCommandsTheHandlerPassesOnKeepTheirEffect) {
    CTolvaneDlg calculator;
    const INT_PTR result = RunModal(
        calculator, {[] { ::PostMessageA(RunningDialogWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }});
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ModalDialogTest, EnterOnTheDefaultButtonEndsWithOk) {
    CTolvaneDlg calculator;
    const INT_PTR result = RunModal(calculator, {[] { PostKeyDown(VK_RETURN); }});
    EXPECT_EQ(result, IDOK);
}

} // namespace
