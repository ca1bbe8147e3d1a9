// Loaded into the program under test by a thread hook of the test driver, this library
// counts the program's GDI and USER objects from inside its process and posts the counts
// back to a window of the driver. Windows answers GetGuiResources; where it is a stub
// answering 0 (Wine), the handle tables are walked instead.
#include <windows.h>

namespace {

UINT ProbeMessage() {
    static const UINT message = RegisterWindowMessageA("Tolvane.ObjectProbe");
    return message;
}

HANDLE HandleWithIndex(UINT index) {
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(index));
}

// A GDI handle whose upper word is zero names its table entry whatever the entry's reuse
// count, so probing every index finds every live object of this process. Regions are left
// out: Wine's window manager keeps a varying number of its own there (update and visible
// regions), which would hide the program's objects behind its noise.
LONG CountGdiObjects() {
    LONG count = 0;
    for (UINT index = 1; index <= 0xFFFF; ++index) {
        const DWORD type = GetObjectType(HandleWithIndex(index));
        if (type != 0 && type != OBJ_REGION) {
            ++count;
        }
    }
    return count;
}

// USER handles are even values from 0x20 up, and likewise match with a zero upper word:
// this process's windows, menus, and icons and cursors.
LONG CountUserObjects() {
    const DWORD self = GetCurrentProcessId();
    LONG count = 0;
    for (UINT index = 0x20; index <= 0xFFFF; index += 2) {
        HANDLE handle = HandleWithIndex(index);
        DWORD owner = 0;
        if (IsWindow(static_cast<HWND>(handle))) {
            GetWindowThreadProcessId(static_cast<HWND>(handle), &owner);
            count += owner == self ? 1 : 0;
            continue;
        }
        if (IsMenu(static_cast<HMENU>(handle))) {
            ++count;
            continue;
        }
        ICONINFO icon{};
        if (GetIconInfo(static_cast<HICON>(handle), &icon)) {
            ++count;
            DeleteObject(icon.hbmMask);
            DeleteObject(icon.hbmColor);
        }
    }
    return count;
}

LONG GuiResources(DWORD kind) {
    return static_cast<LONG>(GetGuiResources(GetCurrentProcess(), kind));
}

} // namespace

// The hook procedure: answers the probe message, sent to any window of the hooked thread
// with the driver's reply window as wParam.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    ObjectProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == ProbeMessage()) {
        LONG gdi = GuiResources(GR_GDIOBJECTS);
        LONG user = GuiResources(GR_USEROBJECTS);
        if (gdi == 0) {
            gdi = CountGdiObjects();
        }
        if (user == 0) {
            user = CountUserObjects();
        }
        PostMessageA(reinterpret_cast<HWND>(call->wParam), ProbeMessage(), static_cast<WPARAM>(gdi),
                     static_cast<LPARAM>(user));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
