#ifndef TOLVANE_TESTS_UI_DRIVER_CALCULATOR_H
#define TOLVANE_TESTS_UI_DRIVER_CALCULATOR_H

#include <windows.h>

#include <string>

namespace ui {

constexpr char kCalculatorCaption[] = "Torvel Memory Consumption";
constexpr char kAboutCaption[] = "About Tolvane";
// The system-menu command that opens the about box.
constexpr WPARAM kAboutCommand = 0x0010;

// The calculator's controls, by identifier.
enum CalculatorControl : int {
    kQuitButton = IDOK,
    kComputeButton = 1000,
    kSizeX = 1001,
    kSizeY = 1002,
    kTextureOption = 1003,
    kSpriteOption = 1004,
    kOldModelOption = 1005,
    kResultField = 1007,
    kNewModelOption = 1008,
};

// The calculator's window as another program drives it: controls clicked with BM_CLICK,
// texts set with WM_SETTEXT and read with WM_GETTEXT.
class Calculator {
public:
    explicit Calculator(HWND window) : m_window(window) {}

    HWND Window() const { return m_window; }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }

    std::string Text(int id) const;
    void SetText(int id, const std::string& text) const;
    void Click(int id) const;
    bool IsChecked(int id) const;
    std::string Result() const { return Text(kResultField); }

    // Types the sizes, clicks the kind option and presses "OK"; returns the result text.
    std::string Estimate(const std::string& x, const std::string& y, int kindOption) const;

private:
    HWND m_window;
};

} // namespace ui

#endif
