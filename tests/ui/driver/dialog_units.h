#ifndef TOLVANE_TESTS_UI_DRIVER_DIALOG_UNITS_H
#define TOLVANE_TESTS_UI_DRIVER_DIALOG_UNITS_H

#include <windows.h>

namespace ui {

// A rectangle of a dialog template (x, y, width, height in dialog units) in pixels, as the
// dialog manager converts it for a dialog whose template names this font: each of the
// four numbers is scaled on its own, the way the manager places and sizes a control.
struct PixelBox {
    int x;
    int y;
    int width;
    int height;
};
PixelBox DialogUnitsToPixels(const wchar_t* fontFace, WORD pointSize, int x, int y, int width,
                             int height);

} // namespace ui

#endif
