#ifndef TOLVANE_TESTS_UI_CALCULATOR_FIXTURE_H
#define TOLVANE_TESTS_UI_CALCULATOR_FIXTURE_H

#include "tests/ui/driver/calculator.h"
#include "tests/ui/driver/program.h"

#include <gtest/gtest.h>

#include <memory>

// Starts a fresh calculator for each test and ends it afterwards if the test did not.
class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override;

    ui::Program& Process() const { return *m_program; }
    const ui::Calculator& Calculator() const { return *m_calculator; }
    HWND Window() const { return m_calculator->Window(); }
    HWND Control(int id) const { return m_calculator->Control(id); }

    // Brings the calculator to the front, so that keyboard input goes to it.
    void Activate() const;
    // True when the control gets the keyboard focus within a short time.
    bool FocusComesTo(HWND control) const;
    // True when the process ends within a short time.
    bool EndsSoon() const { return m_program->WaitForExit(5000); }
    // Opens the about box with the system command and returns its window.
    HWND OpenAboutBox() const;

private:
    std::unique_ptr<ui::Program> m_program;
    std::unique_ptr<ui::Calculator> m_calculator;
};

#endif
