#include "tests/ui/driver/calculator.h"

#include "tests/ui/driver/window_query.h"

namespace ui {

std::string Calculator::Text(int id) const {
    return TextOf(Control(id));
}

void Calculator::SetText(int id, const std::string& text) const {
    SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// BM_CLICK is handled in the calculator's own thread, which has finished with the click
// (and the handler it ran) when SendMessage returns.
void Calculator::Click(int id) const {
    SendMessageA(Control(id), BM_CLICK, 0, 0);
}

bool Calculator::IsChecked(int id) const {
    return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Calculator::Estimate(const std::string& x, const std::string& y, int kindOption) const {
    SetText(kSizeX, x);
    SetText(kSizeY, y);
    Click(kindOption);
    Click(kComputeButton);
    return Result();
}

} // namespace ui
