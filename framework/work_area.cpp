/*
 * Picks a monitor, by window or by the origin, and returns its work area.
 */
#include "framework/work_area.h"

namespace {

RECT WorkAreaOfMonitor(HMONITOR monitor) {
    MONITORINFO info{};
    // GetMonitorInfoA needs the structure's size filled in beforehand.
    info.cbSize = sizeof info;
    ::GetMonitorInfoA(monitor, &info);
    return info.rcWork;
}

} // namespace

RECT WorkAreaOf(HWND window) {
    return WorkAreaOfMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

RECT PrimaryWorkArea() {
    const POINT origin{0, 0};
    return WorkAreaOfMonitor(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY));
}
