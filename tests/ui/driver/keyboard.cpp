/*
 * Turns keys and text into SendInput events for the foreground window. Text is split into single
 * keystrokes, and each of these, like a key combination, goes out as one batch of presses and
 * releases followed by a short pause. BringToFront has to succeed first, or the input goes to
 * another window.
 */
#include "tests/ui/driver/keyboard.h"

#include "tests/ui/driver/wait.h"

#include <vector>

namespace ui {
namespace {

// These keys share their scan codes with the numeric keypad; the extended flag tells them apart.
bool IsExtendedKey(WORD key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (release ? KEYEVENTF_KEYUP : 0u) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0u);
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Let the input reach the program's queue before the next step looks at the result.
    PumpFor(30);
}

} // namespace

bool BringToFront(HWND window) {
    return WaitUntil(
        [window] {
            if (GetForegroundWindow() == window) {
                return true;
            }
            // Windows may refuse the request, so it is repeated until the window is in front or
            // the time is up.
            SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        },
        3000);
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        inputs.push_back(KeyInput(key, false));
    }
    // Walks backwards from the end, so {VK_MENU, VK_F4} yields Alt down, F4 down, F4 up, Alt up.
    for (auto key = keys.end(); key != keys.begin();) {
        inputs.push_back(KeyInput(*--key, true));
    }
    Send(inputs);
}

void PressKey(WORD key) {
    PressKeys({key});
}

void TypeText(const std::string& text) {
    for (char c : text) {
        SHORT code = VkKeyScanA(c);
        WORD key = LOBYTE(code);
        // Bit 0 of the high byte says that the character needs Shift, as 'A' does.
        if (HIBYTE(code) & 1) {
            PressKeys({VK_SHIFT, key});
        } else {
            PressKey(key);
        }
    }
}

} // namespace ui
