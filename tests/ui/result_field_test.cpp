// The result field: read-only, but its text can be selected and copied.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/wait.h"

#include <string>

namespace {

using namespace ui;

// Checks from outside the program that keys can't alter the result field while its text can still
// be selected and copied. Each test first computes a known result, then moves the focus to the
// field and waits for it to arrive, since keys go to whatever has the focus. Copying is judged
// through the clipboard, which is emptied beforehand so that old text can't pass for the copy.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) {
        // Another program may hold the clipboard for a moment. This marker equals no expected
        // result, so a polling caller just tries again.
        return "<clipboard busy>";
    }
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Hides the Windows function of the same name, hence the :: inside; without it the function would
// call itself.
void EmptyClipboard() {
    if (OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        CloseClipboard();
    }
}

TEST_F(CalculatorTest, TypingIntoTheResultFieldChangesNothing) {
    ASSERT_EQ(Calculator().Estimate("256", "256", kTextureOption), "187.");
    Activate();
    HWND result = Control(kResultField);
    // TRUE says that wParam is the window to focus, not a direction to move in.
    SendMessageA(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(result), TRUE);
    ASSERT_TRUE(FocusComesTo(result));
    // End leaves text before the caret for Backspace, and Home leaves text after it for Delete.
    PressKey(VK_END);
    TypeText("99");
    PressKey(VK_BACK);
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    // Keys that edit would have shown by now; give them time to arrive.
    PumpFor(300);
    EXPECT_EQ(Calculator().Result(), "187.");
    EXPECT_NE(GetWindowLongA(result, GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(CalculatorTest, TheResultTextCanBeSelectedAndCopied) {
    ASSERT_EQ(Calculator().Estimate("256", "256", kNewModelOption), "182.7200012");
    HWND result = Control(kResultField);

    SendMessageA(result, EM_SETSEL, 0, -1);
    // EM_GETSEL packs the start into the low word and the end into the high word; "182.7200012"
    // has 11 characters.
    const auto selection = static_cast<DWORD>(SendMessageA(result, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 11) << "the whole text is selected";

    // Tabbing into the field from the Y field selects its text; Ctrl+C copies it.
    SendMessageA(result, EM_SETSEL, 0, 0);
    EmptyClipboard();
    Activate();
    SendMessageA(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(kSizeY)), TRUE);
    ASSERT_TRUE(FocusComesTo(Control(kSizeY)));
    PressKey(VK_TAB);
    ASSERT_TRUE(FocusComesTo(result));
    PressKeys({VK_CONTROL, 'C'});
    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == "182.7200012"; }))
        << "clipboard holds \"" << ClipboardText() << "\"";
}

} // namespace
