#ifndef TOLVANE_TESTS_UI_DRIVER_SCREEN_PIXELS_H
#define TOLVANE_TESTS_UI_DRIVER_SCREEN_PIXELS_H

#include <windows.h>

#include <vector>

namespace ui {

// What the screen shows in a rectangle, copied at construction: what the user sees there.
class ScreenPixels {
public:
    explicit ScreenPixels(const RECT& area);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The colour at a point relative to the rectangle's top left corner.
    COLORREF At(int x, int y) const;

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels; // top-down rows of 0x00RRGGBB
};

} // namespace ui

#endif
