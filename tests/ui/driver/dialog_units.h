#ifndef TOLVANE_TESTS_UI_DRIVER_DIALOG_UNITS_H
#define TOLVANE_TESTS_UI_DRIVER_DIALOG_UNITS_H

#include <windows.h>

#include <string>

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

// The width and height of the text in that font as a dialog whose template names the font
// gets it from the dialog manager: the room a control's text needs.
SIZE TextExtentInDialogFont(const wchar_t* fontFace, WORD pointSize, const std::wstring& text);

} // namespace ui

#endif
