#ifndef TOLVANE_FRAMEWORK_DIALOG_PLACEMENT_H
#define TOLVANE_FRAMEWORK_DIALOG_PLACEMENT_H

#include <windows.h>

// Where a dialog goes when its template leaves the placement to the program. Pure
// arithmetic on screen rectangles; CDialog gathers the rectangles.

// True when the dialog template (DLGTEMPLATE or DLGTEMPLATEEX) asks for no placement of its
// own: position (0, 0) and none of DS_CENTER, DS_CENTERMOUSE, DS_ABSALIGN.
bool TemplateLeavesPlacementOpen(const void* dialogTemplate);

// Top-left corner that puts the window's centre on the area's centre, each half truncated
// toward zero.
POINT CentreInArea(SIZE window, const RECT& area);

// Top-left corner that centres the window over its owner's window rectangle, then moves it
// back inside the work area on each side where it would stick out (the left and top edges
// win when the window is larger than the work area).
POINT CentreOverOwner(SIZE window, const RECT& owner, const RECT& workArea);

#endif
