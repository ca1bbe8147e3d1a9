#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/wait.h"
#include "tests/ui/driver/window_query.h"

void CalculatorTest::SetUp() {
    // The pointer rests outside the calculator, so that no mouse message of its own reaches
    // the program unless a test sends one.
    SetCursorPos(0, 0);
    m_program = std::make_unique<ui::Program>(ui::TolvanePath());
    HWND window = ui::WaitForTopLevelWindow(m_program->Id(), ui::kCalculatorCaption);
    ASSERT_NE(window, nullptr) << "the calculator did not appear";
    m_calculator = std::make_unique<ui::Calculator>(window);
    m_program->WaitUntilIdle();
}

void CalculatorTest::Activate() const {
    ASSERT_TRUE(ui::BringToFront(Window())) << "the calculator cannot be brought to the front";
}

bool CalculatorTest::FocusComesTo(HWND control) const {
    return ui::WaitUntil([&] { return ui::FocusIn(Window()) == control; }, 3000);
}

HWND CalculatorTest::OpenAboutBox() const {
    // Posted: the command runs the box modally, so a sent one would not return.
    PostMessageA(Window(), WM_SYSCOMMAND, ui::kAboutCommand, 0);
    return ui::WaitForTopLevelWindow(m_program->Id(), ui::kAboutCaption, 5000);
}
