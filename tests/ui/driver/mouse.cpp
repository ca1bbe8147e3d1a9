/*
 * Clicks a window with real mouse input: the middle of its screen rectangle is converted to
 * absolute coordinates, and move, press and release are sent together, so that no other input
 * comes between them.
 */
#include "tests/ui/driver/mouse.h"

#include "tests/ui/driver/wait.h"

namespace ui {
namespace {

// Absolute mouse positions run from 0 to 65535 across the primary screen.
LONG Normalised(LONG pixel, int screenSize) {
    // Adding half the screen size rounds to nearest: pixel 1 of 1920 gives (65536 + 960) / 1920 =
    // 34.
    return static_cast<LONG>((pixel * 65536L + screenSize / 2) / screenSize);
}

} // namespace

void ClickWithMouse(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
    }
    inputs[0].mi.dx = Normalised((rect.left + rect.right) / 2, GetSystemMetrics(SM_CXSCREEN));
    inputs[0].mi.dy = Normalised((rect.top + rect.bottom) / 2, GetSystemMetrics(SM_CYSCREEN));
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
    PumpFor(30);
}

} // namespace ui
