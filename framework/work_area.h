#ifndef TOLVANE_FRAMEWORK_WORK_AREA_H
#define TOLVANE_FRAMEWORK_WORK_AREA_H

#include <windows.h>

// Work areas: the part of a monitor that windows may use, the screen less the taskbar and
// the bars docked at its edges.

// The work area of the monitor that holds most of the window, or of the nearest monitor
// when the window lies on none.
RECT WorkAreaOf(HWND window);
// The primary monitor's work area: the primary monitor is the one at the origin.
RECT PrimaryWorkArea();

#endif
