// Every way of closing the calculator ends the program.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/mouse.h"

#include <string>

namespace {

using namespace ui;

// The values count up from 0 in this order and index the table in NameOf, so a new way goes into
// both at the same place, and into the Values list below to be run.
enum class WayToClose {
    QuitButtonClicked,
    QuitButtonSentAClick,
    Escape,
    AltF4,
    CloseCommand,
    SystemMenuClose
};

// Gives each case a readable suffix in place of a number. GoogleTest accepts only letters, digits
// and underscores in it, and no name twice.
std::string NameOf(const ::testing::TestParamInfo<WayToClose>& way) {
    static const char* const names[] = {
        "QuitButtonClicked", "QuitButtonSentAClick", "Escape", "AltF4",
        "CloseCommand",      "SystemMenuClose"};
    return names[static_cast<int>(way.param)];
}

class ClosingTest : public CalculatorTest, public ::testing::WithParamInterface<WayToClose> {};

TEST_P(ClosingTest, EndsTheProgram) {
    switch (GetParam()) {
    case WayToClose::QuitButtonClicked:
        ClickWithMouse(Control(kQuitButton));
        break;
    case WayToClose::QuitButtonSentAClick:
        // As accessibility and test tools press a button: BM_CLICK from another program.
        Calculator().Click(kQuitButton);
        break;
    case WayToClose::Escape:
        Activate();
        PressKey(VK_ESCAPE);
        break;
    case WayToClose::AltF4:
        Activate();
        PressKeys({VK_MENU, VK_F4});
        break;
    case WayToClose::CloseCommand:
        // Posted, so that the test does not wait inside the call while the window closes.
        PostMessageA(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case WayToClose::SystemMenuClose:
        // Alt+Space opens the system menu; C is the mnemonic of its Close item.
        Activate();
        PressKeys({VK_MENU, VK_SPACE});
        PressKey('C');
        break;
    }
    EXPECT_TRUE(EndsSoon());
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest,
                         ::testing::Values(WayToClose::QuitButtonClicked,
                                           WayToClose::QuitButtonSentAClick, WayToClose::Escape,
                                           WayToClose::AltF4, WayToClose::CloseCommand,
                                           WayToClose::SystemMenuClose),
                         NameOf);

// The focus starts on Quit, so two Tabs pass the "OK" button and land in the first size field. An
// edit field is no push button, so Enter there goes to the dialog's default button, here
// kQuitButton, whose identifier is IDOK.
TEST_F(CalculatorTest, EnterInASizeFieldPressesQuitInsteadOfComputing) {
    Activate();
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    ASSERT_TRUE(FocusComesTo(Control(kSizeX)));
    TypeText("256");
    PressKey(VK_TAB);
    ASSERT_TRUE(FocusComesTo(Control(kSizeY)));
    TypeText("256");
    PressKey(VK_RETURN);
    EXPECT_TRUE(EndsSoon());
}

} // namespace
