// What the calculator sets up in its own process, which another process cannot see under
// Wine: its system menu and its icons.
#include "tests/support/test_app.h"

#include "dialogs/tolvane_dlg.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MenuItem {
    UINT type = 0;
    UINT id = 0;
    std::string text;
};

// Looks the item up by position, since the TRUE argument makes the number an index rather than a
// command id. The buffer and info start zeroed, so a failed call yields type 0, id 0 and empty
// text.
MenuItem ItemAt(HMENU menu, int position) {
    char text[128] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    return {info.fType, info.wID, text};
}

TEST(TolvaneDlg, SystemMenuEndsWithASeparatorAndTheAboutItem) {
    TestApp app;
    CTolvaneDlg calculator;
    MenuItem separator;
    MenuItem about;
    RunModal(calculator, {[&] {
                              // FALSE asks for the window's current system menu; TRUE would reset
                              // it to the default and drop any added items.
                              const HMENU menu = ::GetSystemMenu(RunningDialogWindow(), FALSE);
                              const int count = ::GetMenuItemCount(menu);
                              // Positions count from zero, so count - 1 is the last item. Items
                              // are copied out while the dialog is running and compared after
                              // RunModal returns.
                              separator = ItemAt(menu, count - 2);
                              about = ItemAt(menu, count - 1);
                          },
                          [] { PostCommand(IDCANCEL); }});
    EXPECT_EQ(separator.type, UINT{MFT_SEPARATOR});
    EXPECT_EQ(about.type, UINT{MFT_STRING});
    EXPECT_EQ(about.id, UINT{IDM_ABOUT});
    EXPECT_EQ(about.text, "&About Tolvane...");
}

TEST(TolvaneDlg, ShowsTheApplicationIconAsWindowAndDragIcon) {
    TestApp app;
    CTolvaneDlg calculator;
    LRESULT big = 0;
    LRESULT small = 0;
    LRESULT drag = 0;
    RunModal(calculator, {[&] {
                              const HWND window = RunningDialogWindow();
                              big = ::SendMessageA(window, WM_GETICON, ICON_BIG, 0);
                              small = ::SendMessageA(window, WM_GETICON, ICON_SMALL, 0);
                              drag = ::SendMessageA(window, WM_QUERYDRAGICON, 0, 0);
                          },
                          [] { PostCommand(IDCANCEL); }});
    // LoadIcon hands out one shared handle per icon resource.
    const HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP));
    // The three results start at 0, which is also what a null handle casts to. Without this stop,
    // a missing icon resource could make the comparisons below pass with no icon at all.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(big, reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(small, reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(drag, reinterpret_cast<LRESULT>(icon));
}

} // namespace
