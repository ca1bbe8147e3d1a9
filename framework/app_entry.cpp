// The program's entry point. It lives outside the framework's static library so that the
// linker always takes it: the C runtime, linked after the program's libraries, calls it.
#include "framework/win_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return AfxWinMain(instance);
}
