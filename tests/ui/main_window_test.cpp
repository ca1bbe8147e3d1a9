// The calculator window as it opens: caption, frame, place, controls and keyboard order.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/dialog_units.h"
#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/window_query.h"

#include <string>
#include <vector>

namespace {

using namespace ui;

constexpr wchar_t kDialogFont[] = L"MS Sans Serif";
constexpr WORD kDialogFontPoints = 8;

PixelBox ToPixels(int x, int y, int width, int height) {
    return DialogUnitsToPixels(kDialogFont, kDialogFontPoints, x, y, width, height);
}

TEST_F(CalculatorTest, IsAModalFramePopupWithCaptionAndSystemMenuAndNoSizeBoxes) {
    EXPECT_EQ(TextOf(Window()), "Torvel Memory Consumption");
    const DWORD style = StyleOf(Window());
    const DWORD wanted = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(style & wanted, wanted) << std::hex << style;
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD), 0u)
        << std::hex << style;
    const DWORD exStyle = ExStyleOf(Window());
    EXPECT_NE(exStyle & WS_EX_APPWINDOW, 0u) << "no taskbar button of its own";
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u);
    EXPECT_EQ(GetWindow(Window(), GW_OWNER), nullptr);
}

TEST_F(CalculatorTest, OpensCentredOnThePrimaryWorkAreaWithTheTemplateSize) {
    const RECT area = PrimaryWorkArea();
    const RECT window = WindowRectOf(Window());
    const long width = window.right - window.left;
    const long height = window.bottom - window.top;
    EXPECT_EQ(window.left, (area.left + area.right) / 2 - width / 2);
    EXPECT_EQ(window.top, (area.top + area.bottom) / 2 - height / 2);

    RECT client{};
    GetClientRect(Window(), &client);
    const PixelBox size = ToPixels(0, 0, 205, 106);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
}

struct ControlLayout {
    int id;
    const char* className;
    const char* text;
    int x, y, width, height; // dialog units
    DWORD typeMask;          // the part of the style that names the kind of control
    DWORD type;
    DWORD required;
    DWORD forbidden;
};

constexpr DWORD kEditFlags = WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;

// Creation order, which is also the tab order.
const std::vector<ControlLayout> kLayout = {
    {IDOK, "Button", "Quit", 102, 81, 66, 14, BS_TYPEMASK, BS_DEFPUSHBUTTON, WS_TABSTOP, 0},
    {1000, "Button", "OK", 21, 81, 59, 14, BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0},
    {1001, "Edit", "", 22, 56, 25, 13, 0, 0, kEditFlags, ES_READONLY | ES_MULTILINE},
    {1002, "Edit", "", 55, 56, 24, 13, 0, 0, kEditFlags, ES_READONLY | ES_MULTILINE},
    {1003, "Button", "Texture", 103, 19, 40, 10, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0,
     WS_TABSTOP | WS_GROUP},
    {1004, "Button", "Sprite", 103, 31, 34, 10, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0,
     WS_TABSTOP | WS_GROUP},
    {1005, "Button", "Old model", 103, 42, 47, 10, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0,
     WS_TABSTOP | WS_GROUP},
    {-1, "Button", "Memory used by", 93, 7, 97, 63, BS_TYPEMASK, BS_GROUPBOX, 0, WS_TABSTOP},
    {-1, "Static", "X              Y", 34, 44, 45, 8, SS_TYPEMASK, SS_LEFT, WS_GROUP, 0},
    {-1, "Static", "Size in pixels", 32, 35, 42, 8, SS_TYPEMASK, SS_LEFT, WS_GROUP, 0},
    {-1, "Static", "Result (Kb):", 31, 7, 43, 8, SS_TYPEMASK, SS_LEFT, WS_GROUP, 0},
    {1007, "Edit", "", 12, 18, 77, 12, 0, 0, kEditFlags | ES_READONLY, ES_MULTILINE},
    {1008, "Button", "New model (mipmaps)", 103, 53, 85, 10, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0,
     WS_TABSTOP | WS_GROUP},
};

TEST_F(CalculatorTest, HoldsItsControlsInOrderWithTheirTextsStylesAndPlaces) {
    const std::vector<HWND> controls = Children(Window());
    ASSERT_EQ(controls.size(), kLayout.size());
    for (size_t i = 0; i < kLayout.size(); ++i) {
        const ControlLayout& want = kLayout[i];
        HWND control = controls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + " \"" + want.text + "\"");
        EXPECT_EQ(IdOf(control), want.id);
        EXPECT_STRCASEEQ(ClassOf(control).c_str(), want.className);
        EXPECT_EQ(TextOf(control), want.text);

        const DWORD style = StyleOf(control);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
        EXPECT_EQ(style & want.typeMask, want.type) << std::hex << style;
        EXPECT_EQ(style & want.required, want.required) << std::hex << style;
        EXPECT_EQ(style & want.forbidden, 0u) << std::hex << style;
        if (std::string(want.className) == "Edit") {
            const bool bordered =
                (style & WS_BORDER) != 0 || (ExStyleOf(control) & WS_EX_CLIENTEDGE) != 0;
            EXPECT_TRUE(bordered) << "an edit field without a border";
        }

        const PixelBox place = ToPixels(want.x, want.y, want.width, want.height);
        const RECT rect = RectInClientOf(control, Window());
        EXPECT_EQ(rect.left, place.x);
        EXPECT_EQ(rect.top, place.y);
        EXPECT_EQ(rect.right - rect.left, place.width);
        EXPECT_EQ(rect.bottom - rect.top, place.height);
    }
}

TEST_F(CalculatorTest, OpensWithTheFocusOnQuitEmptyFieldsAndNoKindChosen) {
    EXPECT_TRUE(FocusComesTo(Control(kQuitButton)));
    for (int id : {kSizeX, kSizeY, kResultField}) {
        EXPECT_EQ(Calculator().Text(id), "") << "field " << id;
    }
    for (int id : {kTextureOption, kSpriteOption, kOldModelOption, kNewModelOption}) {
        EXPECT_FALSE(Calculator().IsChecked(id)) << "option " << id;
    }
}

TEST_F(CalculatorTest, TabVisitsQuitOkXYAndResultThenWrapsSkippingTheKindOptions) {
    Activate();
    ASSERT_TRUE(FocusComesTo(Control(kQuitButton)));
    for (int id : {kComputeButton, kSizeX, kSizeY, kResultField, kQuitButton}) {
        PressKey(VK_TAB);
        EXPECT_TRUE(FocusComesTo(Control(id))) << "Tab should reach control " << id;
    }
    PressKeys({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(FocusComesTo(Control(kResultField))) << "Shift+Tab goes back";
}

TEST_F(CalculatorTest, UpOnQuitChoosesNewModelThroughTheWrappedGroup) {
    Activate();
    ASSERT_TRUE(FocusComesTo(Control(kQuitButton)));
    PressKey(VK_UP);
    EXPECT_TRUE(FocusComesTo(Control(kNewModelOption)));
    EXPECT_TRUE(Calculator().IsChecked(kNewModelOption));

    // The option stored its factor: the estimate is the new model's.
    Calculator().SetText(kSizeX, "256");
    Calculator().SetText(kSizeY, "256");
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "182.7200012");
}

} // namespace
