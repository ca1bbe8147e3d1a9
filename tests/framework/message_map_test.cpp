/*
 * Checks how message maps route a message to a handler: through the map of the window's class,
 * then the maps of its base classes, and for commands on to the application. The handlers log
 * their calls in one shared list, and each routing case sends one message straight to OnWndMsg and
 * compares the list with the single call expected. A separate test checks that a handler's return
 * value reaches the caller.
 */
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kBaseCommand = 2001;
constexpr UINT kOverriddenCommand = 2002;
constexpr UINT kButton = 2003;
constexpr UINT kAppCommand = 2004;
// Stands in none of the maps, so neither the window nor the application can answer it.
constexpr UINT kNobodysCommand = 2005;
constexpr LRESULT kDragIcon = 0x1234;

// Shared by the handlers of the application and the window, so the order and number of calls show
// in one place. The fixture has to empty it before each case.
std::vector<std::string> g_calls;

class RoutingApp : public CWinApp {
protected:
    void OnAppCommand() { g_calls.push_back("app command"); }
    DECLARE_MESSAGE_MAP()
};

// kOverriddenCommand is mapped here as well as in both windows, so a command that went past the
// window would show up as "app command".
BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
ON_COMMAND(kAppCommand, OnAppCommand)
ON_COMMAND(kOverriddenCommand, OnAppCommand)
END_MESSAGE_MAP()

class BaseWindow : public CWnd {
public:
    using CWnd::OnWndMsg;

protected:
    void OnBaseCommand() { g_calls.push_back("base command"); }
    void OnOverriddenCommand() { g_calls.push_back("base overridden"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
ON_COMMAND(kBaseCommand, OnBaseCommand)
ON_COMMAND(kOverriddenCommand, OnOverriddenCommand)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
protected:
    // This hides the base method and does not override it, as neither is virtual. The choice falls
    // to the map that is searched first.
    void OnOverriddenCommand() { g_calls.push_back("derived overridden"); }
    void OnButtonClicked() { g_calls.push_back("button clicked"); }
    // Returns a value that is no real cursor; it only has to come back unchanged as the message
    // result.
    HCURSOR OnQueryDragIcon() {
        g_calls.push_back("drag icon");
        return reinterpret_cast<HCURSOR>(kDragIcon);
    }
    // Receives wParam and lParam as two typed arguments: 0x0010 and 77 are logged as "sys command
    // 16 77".
    void OnSysCommand(UINT nID, LPARAM lParam) {
        g_calls.push_back("sys command " + std::to_string(nID) + " " + std::to_string(lParam));
    }
    DECLARE_MESSAGE_MAP()
};

// Naming BaseWindow here links the two maps. Without that link kBaseCommand would not be found
// from a DerivedWindow.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
ON_COMMAND(kOverriddenCommand, OnOverriddenCommand)
ON_BN_CLICKED(kButton, OnButtonClicked)
ON_WM_QUERYDRAGICON()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

struct RouteCase {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expectedCall; // nullptr: nothing handles it
};

class MessageMapTest : public testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override { g_calls.clear(); }

    // The application object has to exist while the window routes, or the command left to it would
    // have no receiver.
    RoutingApp app;
    DerivedWindow window;
};

// A window routes without having a window handle, so no window is created here.
TEST_P(MessageMapTest, RoutesEachMessageToTheFirstMatchingEntry) {
    const RouteCase& c = GetParam();
    // A value no handler here returns, so an unhandled message can be seen to leave the result
    // untouched.
    LRESULT result = -1;
    const bool handled = window.OnWndMsg(c.message, c.wParam, c.lParam, result);
    if (c.expectedCall == nullptr) {
        EXPECT_FALSE(handled) << c.what;
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_TRUE(g_calls.empty()) << c.what;
    } else {
        EXPECT_TRUE(handled) << c.what;
        // Comparing the whole list also proves that no second handler ran after the first match.
        EXPECT_EQ(g_calls, std::vector<std::string>{c.expectedCall}) << c.what;
    }
}

// A non-zero lParam marks a WM_COMMAND as coming from a control; menus and accelerators send 0.
const LPARAM kSomeControl = 0x4242;

// The low word of wParam is the command and the high word the notification code. BN_CLICKED is 0,
// so kButton alone is a click, while BN_DOUBLECLICKED in the high word finds no entry. An
// accelerator sends 1 there with no control and must still count as the menu command.
INSTANTIATE_TEST_SUITE_P(
    Routing, MessageMapTest,
    testing::Values(RouteCase{"entry of the derived class", WM_COMMAND, kButton, kSomeControl,
                              "button clicked"},
                    RouteCase{"derived entry hides the base entry", WM_COMMAND, kOverriddenCommand,
                              0, "derived overridden"},
                    RouteCase{"base entry through the chain", WM_COMMAND, kBaseCommand, 0,
                              "base command"},
                    RouteCase{"accelerator is the menu command", WM_COMMAND,
                              MAKEWPARAM(kBaseCommand, 1), 0, "base command"},
                    RouteCase{"other notification of the button", WM_COMMAND,
                              MAKEWPARAM(kButton, BN_DOUBLECLICKED), kSomeControl, nullptr},
                    RouteCase{"command the window leaves to the application", WM_COMMAND,
                              kAppCommand, 0, "app command"},
                    RouteCase{"command nobody handles", WM_COMMAND, kNobodysCommand, 0, nullptr},
                    RouteCase{"window message with unpacked parameters", WM_SYSCOMMAND, 0x0010, 77,
                              "sys command 16 77"},
                    RouteCase{"message without an entry", WM_PAINT, 0, 0, nullptr}));

TEST(MessageMap, PassesTheHandlersResultBack) {
    DerivedWindow window;
    // Starts at 0 so that kDragIcon can only have come from the handler.
    LRESULT result = 0;
    ASSERT_TRUE(window.OnWndMsg(WM_QUERYDRAGICON, 0, 0, result));
    EXPECT_EQ(result, kDragIcon);
}

} // namespace
