// Drives a running calculator from the command line, as scripts/run and the screenshots
// need it:
//   drive_calculator request X Y KIND   types the sizes, chooses the kind (Texture, Sprite,
//                                       OldModel, NewModel), presses "OK", prints the result
//   drive_calculator about              opens the about box
//   drive_calculator close-about        closes it with its "OK" button
//   drive_calculator quit               clicks "Quit" and waits for the program to end
//   drive_calculator where [about]      prints the calculator's (or the about box's) place on
//                                       the screen as an X geometry, WIDTHxHEIGHT+X+Y
#include "tests/ui/driver/calculator.h"
#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/mouse.h"
#include "tests/ui/driver/wait.h"
#include "tests/ui/driver/window_query.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace ui;

int KindOption(const std::string& name) {
    if (name == "Texture") {
        return kTextureOption;
    }
    if (name == "Sprite") {
        return kSpriteOption;
    }
    if (name == "OldModel") {
        return kOldModelOption;
    }
    if (name == "NewModel") {
        return kNewModelOption;
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: drive_calculator request X Y KIND | about | close-about | "
                         "where [about] | quit\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string verb = argv[1];
    // The calculator was started apart from this program, by scripts/run: any process's.
    HWND window = WaitForTopLevelWindow(kAnyProcess, kCalculatorCaption);
    if (window == nullptr) {
        std::fprintf(stderr, "drive_calculator: no calculator window appeared\n");
        return 1;
    }
    const Calculator calculator(window);

    if (verb == "request" && argc == 5 && KindOption(argv[4]) != 0) {
        std::printf("%s\n", calculator.Estimate(argv[2], argv[3], KindOption(argv[4])).c_str());
        return 0;
    }
    if (verb == "about") {
        PostMessageA(window, WM_SYSCOMMAND, kAboutCommand, 0);
        return WaitForTopLevelWindow(kAnyProcess, kAboutCaption) != nullptr ? 0 : 1;
    }
    if (verb == "close-about") {
        HWND about = FindTopLevelWindow(kAnyProcess, kAboutCaption);
        if (about != nullptr) {
            SendMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
        }
        return WaitUntil([&] { return !IsWindow(about); }) ? 0 : 1;
    }
    if (verb == "where") {
        HWND shown = argc > 2 && std::string(argv[2]) == "about"
                         ? FindTopLevelWindow(kAnyProcess, kAboutCaption)
                         : window;
        if (shown == nullptr) {
            return 1;
        }
        const RECT rect = WindowRectOf(shown);
        std::printf("%ldx%ld+%ld+%ld\n", rect.right - rect.left, rect.bottom - rect.top, rect.left,
                    rect.top);
        return 0;
    }
    if (verb == "quit") {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
        // Clicked with the mouse, as the user ends the program.
        BringToFront(window);
        ClickWithMouse(calculator.Control(kQuitButton));
        const bool ended =
            process == nullptr || WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
        if (process != nullptr) {
            CloseHandle(process);
        }
        return ended ? 0 : 1;
    }
    return Usage();
}
