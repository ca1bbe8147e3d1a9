// The about box: opened from the calculator's system menu, modal over it, closed by the
// usual means.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/dialog_units.h"
#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/mouse.h"
#include "tests/ui/driver/screen_pixels.h"
#include "tests/ui/driver/wait.h"
#include "tests/ui/driver/window_query.h"

#include <string>
#include <vector>

namespace {

using namespace ui;

// A popup menu as drawn on the screen: whether its highlight sits on the last item, and
// whether a separator line is drawn just above the highlighted item.
struct MenuPicture {
    bool lastItemHighlighted = false;
    bool separatorAboveHighlight = false;

    static MenuPicture Of(HWND menu) {
        const ScreenPixels pixels(WindowRectOf(menu));
        const COLORREF background = GetSysColor(COLOR_MENU);
        auto isHighlight = [](COLORREF colour) {
            return colour == GetSysColor(COLOR_HIGHLIGHT) ||
                   colour == GetSysColor(COLOR_MENUHILIGHT);
        };
        const int middle = pixels.Width() / 2;
        int bottom = pixels.Height() - 1;
        while (bottom > 0 && !isHighlight(pixels.At(middle, bottom))) {
            --bottom;
        }
        MenuPicture picture;
        // Only the menu's frame lies below the last item.
        picture.lastItemHighlighted = bottom > 0 && pixels.Height() - bottom <= 6;
        int top = bottom;
        while (top > 0 && isHighlight(pixels.At(middle, top - 1))) {
            --top;
        }
        // A separator is a line of one colour across most of the menu's width.
        for (int y = top - 1; y >= 0 && y >= top - 12; --y) {
            const COLORREF colour = pixels.At(middle, y);
            if (colour == background || isHighlight(colour)) {
                continue;
            }
            int same = 0;
            const int from = pixels.Width() / 10;
            const int to = pixels.Width() - from;
            for (int x = from; x < to; ++x) {
                same += pixels.At(x, y) == colour ? 1 : 0;
            }
            if (same * 10 >= (to - from) * 9) {
                picture.separatorAboveHighlight = true;
            }
        }
        return picture;
    }
};

class AboutBoxTest : public CalculatorTest {
protected:
    // Waits until the box has gone and the calculator is usable again.
    bool ClosesSoon(HWND about) const {
        return WaitUntil([&] { return !IsWindow(about) && IsWindowEnabled(Window()); });
    }

    // Where the box belongs: centred over the calculator's window rectangle (halves
    // truncated), moved back inside the work area where it would stick out.
    POINT ExpectedPlace(HWND about) const {
        const RECT calculator = WindowRectOf(Window());
        const RECT box = WindowRectOf(about);
        const RECT area = WorkAreaOf(Window());
        const long width = box.right - box.left;
        const long height = box.bottom - box.top;
        long x = (calculator.left + calculator.right) / 2 - width / 2;
        long y = (calculator.top + calculator.bottom) / 2 - height / 2;
        x = x + width > area.right ? area.right - width : x;
        x = x < area.left ? area.left : x;
        y = y + height > area.bottom ? area.bottom - height : y;
        y = y < area.top ? area.top : y;
        return {x, y};
    }

    void ExpectPlacedOverTheCalculator(HWND about) const {
        const POINT want = ExpectedPlace(about);
        const RECT box = WindowRectOf(about);
        EXPECT_EQ(box.left, want.x);
        EXPECT_EQ(box.top, want.y);
    }

    // Alt+Space: the system menu's popup window, as the user sees it open.
    HWND OpenSystemMenu() {
        Activate();
        PressKeys({VK_MENU, VK_SPACE});
        HWND menu = nullptr;
        WaitUntil([&] {
            for (HWND window : TopLevelWindows(Process().Id())) {
                if (ClassOf(window) == "#32768") {
                    menu = window;
                }
            }
            return menu != nullptr;
        });
        return menu;
    }
};

TEST_F(AboutBoxTest, TheSystemMenuEndsWithASeparatorAndTheAboutItem) {
    HWND menu = OpenSystemMenu();
    ASSERT_NE(menu, nullptr) << "Alt+Space opened no system menu";
    // Up from the top of the menu wraps round to its last item.
    PressKey(VK_UP);
    MenuPicture picture;
    ASSERT_TRUE(WaitUntil([&] {
        picture = MenuPicture::Of(menu);
        return picture.lastItemHighlighted;
    })) << "Up did not highlight the last item";
    EXPECT_TRUE(picture.separatorAboveHighlight) << "no separator above the last item";

    PressKey(VK_RETURN);
    HWND about = WaitForTopLevelWindow(Process().Id(), kAboutCaption, 5000);
    EXPECT_NE(about, nullptr) << "the last system-menu item did not open the about box";
}

TEST_F(AboutBoxTest, ShowsItsIconVersionAndOkButtonInAModalFrame) {
    HWND about = OpenAboutBox();
    ASSERT_NE(about, nullptr);
    const DWORD style = StyleOf(about);
    const DWORD wanted = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(style & wanted, wanted) << std::hex << style;
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    EXPECT_EQ(GetWindow(about, GW_OWNER), Window()) << "the calculator owns it";

    struct Item {
        const char* className;
        const char* text;
        int x, y, width, height;
        DWORD typeMask, type, required;
    };
    const Item items[] = {
        {"Static", "", 7, 15, 20, 20, SS_TYPEMASK, SS_ICON, 0},
        {"Static", "Ovrin v1.1", 58, 13, 50, 8, SS_TYPEMASK, SS_LEFT, SS_NOPREFIX | WS_GROUP},
        {"Button", "OK", 127, 14, 42, 15, BS_TYPEMASK, BS_DEFPUSHBUTTON, WS_GROUP | WS_TABSTOP},
    };
    const std::vector<HWND> children = Children(about);
    ASSERT_EQ(children.size(), 3u);
    for (size_t i = 0; i < children.size(); ++i) {
        const Item& want = items[i];
        SCOPED_TRACE("item " + std::to_string(i + 1));
        EXPECT_STRCASEEQ(ClassOf(children[i]).c_str(), want.className);
        if (i > 0) {
            EXPECT_EQ(TextOf(children[i]), want.text);
        }
        const DWORD itemStyle = StyleOf(children[i]);
        EXPECT_EQ(itemStyle & want.typeMask, want.type) << std::hex << itemStyle;
        EXPECT_EQ(itemStyle & want.required, want.required) << std::hex << itemStyle;
        // The icon static sizes itself to its icon, so only its corner is placed.
        const PixelBox place =
            DialogUnitsToPixels(L"MS Sans Serif", 8, want.x, want.y, want.width, want.height);
        const RECT rect = RectInClientOf(children[i], about);
        EXPECT_EQ(rect.left, place.x);
        EXPECT_EQ(rect.top, place.y);
        if (want.type != SS_ICON) {
            EXPECT_EQ(rect.right - rect.left, place.width);
            EXPECT_EQ(rect.bottom - rect.top, place.height);
        }
    }
    EXPECT_EQ(IdOf(children[2]), IDOK);
    EXPECT_NE(SendMessageA(children[0], STM_GETICON, 0, 0), 0) << "the icon static shows no icon";

    RECT client{};
    GetClientRect(about, &client);
    const PixelBox size = DialogUnitsToPixels(L"MS Sans Serif", 8, 0, 0, 176, 47);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
}

TEST_F(AboutBoxTest, IsCentredOverTheCalculatorAndDisablesItWhileOpen) {
    EXPECT_TRUE(IsWindowEnabled(Window()));
    HWND about = OpenAboutBox();
    ASSERT_NE(about, nullptr);
    ExpectPlacedOverTheCalculator(about);
    EXPECT_FALSE(IsWindowEnabled(Window())) << "the calculator still takes input";
}

// Where the calculator's centre is put, as a fraction of the work area's width and height:
// on a corner, three quarters of the calculator lie off the work area.
struct CalculatorPlace {
    const char* name;
    double x;
    double y;
};

std::string PlaceName(const ::testing::TestParamInfo<CalculatorPlace>& place) {
    return place.param.name;
}

class AboutBoxNearAnEdgeTest : public AboutBoxTest,
                               public ::testing::WithParamInterface<CalculatorPlace> {};

TEST_P(AboutBoxNearAnEdgeTest, StaysInsideTheWorkArea) {
    const RECT area = WorkAreaOf(Window());
    const RECT before = WindowRectOf(Window());
    const int width = before.right - before.left;
    const int height = before.bottom - before.top;
    const CalculatorPlace& place = GetParam();
    const int x = area.left + static_cast<int>(place.x * (area.right - area.left)) - width / 2;
    const int y = area.top + static_cast<int>(place.y * (area.bottom - area.top)) - height / 2;
    SetWindowPos(Window(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil([&] { return WindowRectOf(Window()).left == x; }));

    HWND about = OpenAboutBox();
    ASSERT_NE(about, nullptr);
    ExpectPlacedOverTheCalculator(about);
    const RECT box = WindowRectOf(about);
    EXPECT_GE(box.left, area.left);
    EXPECT_GE(box.top, area.top);
    EXPECT_LE(box.right, area.right);
    EXPECT_LE(box.bottom, area.bottom);
}

INSTANTIATE_TEST_SUITE_P(Places, AboutBoxNearAnEdgeTest,
                         ::testing::Values(CalculatorPlace{"TopLeftCorner", 0.0, 0.0},
                                           CalculatorPlace{"BottomRightCorner", 1.0, 1.0},
                                           CalculatorPlace{"MiddleOfTheRightEdge", 1.0, 0.5},
                                           CalculatorPlace{"NearTheBottomEdge", 0.4, 0.95}),
                         PlaceName);

enum class WayToClose { OkButtonClicked, OkButtonSentAClick, Enter, Escape, CloseCommand };

std::string WayName(const ::testing::TestParamInfo<WayToClose>& way) {
    static const char* const names[] = {"OkButtonClicked", "OkButtonSentAClick", "Enter", "Escape",
                                        "CloseCommand"};
    return names[static_cast<int>(way.param)];
}

class AboutBoxClosingTest : public AboutBoxTest,
                            public ::testing::WithParamInterface<WayToClose> {};

TEST_P(AboutBoxClosingTest, ClosesTheBoxAndLeavesTheCalculatorRunning) {
    HWND about = OpenAboutBox();
    ASSERT_NE(about, nullptr);
    switch (GetParam()) {
    case WayToClose::OkButtonClicked:
        ASSERT_TRUE(BringToFront(about));
        ClickWithMouse(GetDlgItem(about, IDOK));
        break;
    case WayToClose::OkButtonSentAClick:
        // As accessibility and test tools press a button: BM_CLICK from another program.
        SendMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
        break;
    case WayToClose::Enter:
        ASSERT_TRUE(BringToFront(about));
        PressKey(VK_RETURN);
        break;
    case WayToClose::Escape:
        ASSERT_TRUE(BringToFront(about));
        PressKey(VK_ESCAPE);
        break;
    case WayToClose::CloseCommand:
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    EXPECT_TRUE(ClosesSoon(about));
    EXPECT_TRUE(Process().IsRunning());
    EXPECT_TRUE(FindTopLevelWindow(Process().Id(), kCalculatorCaption) == Window());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxClosingTest,
                         ::testing::Values(WayToClose::OkButtonClicked,
                                           WayToClose::OkButtonSentAClick, WayToClose::Enter,
                                           WayToClose::Escape, WayToClose::CloseCommand),
                         WayName);

TEST_F(AboutBoxTest, OpensTwiceInARowAndLeavesFieldsAndKindAsTheyWere) {
    ASSERT_EQ(Calculator().Estimate("256", "128", kSpriteOption), "64.");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        HWND about = OpenAboutBox();
        ASSERT_NE(about, nullptr);
        ExpectPlacedOverTheCalculator(about);
        ASSERT_TRUE(BringToFront(about));
        ClickWithMouse(GetDlgItem(about, IDOK));
        ASSERT_TRUE(ClosesSoon(about));
    }
    EXPECT_EQ(Calculator().Text(kSizeX), "256");
    EXPECT_EQ(Calculator().Text(kSizeY), "128");
    EXPECT_EQ(Calculator().Result(), "64.");
    EXPECT_TRUE(Calculator().IsChecked(kSpriteOption));
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "64.") << "the kind factor changed";
}

TEST_F(AboutBoxTest, MoveFromTheSystemMenuStillMovesTheCalculator) {
    const RECT before = WindowRectOf(Window());
    // Alt+Space, M (Move), then the arrow keys move the window and Enter puts it down. A move
    // by the keyboard first puts the pointer on the caption, beside the system menu button,
    // and then follows the pointer. The pointer rests exactly there beforehand: otherwise the
    // motion of that jump can arrive during the move, late, and shift the window by a pixel.
    const int besideSystemMenu = before.left + GetSystemMetrics(SM_CXSIZE) + 1;
    SetCursorPos((besideSystemMenu + before.right) / 2,
                 before.top + GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYSIZE) / 2);
    Activate();
    PressKeys({VK_MENU, VK_SPACE});
    PressKey('M');
    for (int step = 0; step < 3; ++step) {
        PressKey(VK_RIGHT);
    }
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(Window()).left > before.left; }))
        << "the calculator did not move";
    EXPECT_EQ(WindowRectOf(Window()).top, before.top);
    EXPECT_TRUE(Process().IsRunning());
}

} // namespace
