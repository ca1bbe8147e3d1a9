// The texts that must show whole: the longest result text in the result field, and the
// program's name and version in the about box. Measured in the dialogs' font against each
// control's room, whatever font the system puts in place of MS Sans Serif.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/dialog_units.h"
#include "tests/ui/driver/wide_text.h"
#include "tests/ui/driver/window_query.h"

#include <string>

namespace {

using namespace ui;

constexpr wchar_t kDialogFont[] = L"MS Sans Serif";
constexpr WORD kDialogFontPoints = 8;

// The longest text the result field can be given.
constexpr wchar_t kLongestResult[] = L"-1.797693135e+308";

TEST_F(CalculatorTest, TheLongestResultFitsInsideTheResultFieldsMargins) {
    HWND field = Control(kResultField);
    SetWideText(field, kLongestResult);
    // The formatting rectangle: the client area less the border and both margins.
    RECT room{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    const SIZE text = TextExtentInDialogFont(kDialogFont, kDialogFontPoints, kLongestResult);
    EXPECT_GT(room.right - room.left, 0) << "no formatting rectangle";
    EXPECT_LE(text.cx, room.right - room.left);
    EXPECT_LE(text.cy, room.bottom - room.top);
    // Nothing scrolled out of sight on the left.
    EXPECT_EQ(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(CalculatorTest, TheAboutBoxShowsTheWholeNameAndVersion) {
    HWND about = OpenAboutBox();
    ASSERT_NE(about, nullptr);
    HWND label = nullptr;
    for (HWND child : Children(about)) {
        if (WideTextOf(child) == L"Ovrin v1.1") {
            label = child;
        }
    }
    ASSERT_NE(label, nullptr) << "no \"Ovrin v1.1\" in the about box";
    RECT room{};
    GetClientRect(label, &room);
    const SIZE text = TextExtentInDialogFont(kDialogFont, kDialogFontPoints, L"Ovrin v1.1");
    // A static wraps at the last blank that fits: narrower, it would show "Ovrin" alone.
    EXPECT_LE(text.cx, room.right);
    EXPECT_LE(text.cy, room.bottom);
}

} // namespace
