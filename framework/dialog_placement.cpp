/*
 * Reads a dialog template's header to learn whether it fixes a position, and computes centred
 * top-left corners. CDialog::DoModal makes the template test before creating the window;
 * CDialog::PlaceWindow asks for a corner once the window has its size. No state is kept between
 * the two.
 */
#include "framework/dialog_placement.h"

#include <cstdint>
#include <cstring>

namespace {

// Dialog templates are byte streams of WORD-aligned fields.
template <typename T> T ReadAt(const void* base, std::size_t offset) {
    T value;
    // Copying bytes avoids a misaligned read, since a DWORD here may sit on a WORD boundary.
    std::memcpy(&value, static_cast<const unsigned char*>(base) + offset, sizeof value);
    return value;
}

struct TemplateHeader {
    DWORD style;
    short x;
    short y;
};

TemplateHeader ReadHeader(const void* dialogTemplate) {
    // DLGTEMPLATEEX starts with dlgVer 1 and signature 0xFFFF, then helpID, exStyle,
    // style, cDlgItems, x, y; DLGTEMPLATE with style, dwExtendedStyle, cdit, x, y.
    const bool extended =
        ReadAt<WORD>(dialogTemplate, 0) == 1 && ReadAt<WORD>(dialogTemplate, 2) == 0xFFFF;
    if (extended) {
        // Style follows two WORDs and two DWORDs (offset 12); x follows style and the WORD
        // cDlgItems (12 + 4 + 2 = 18).
        return {ReadAt<DWORD>(dialogTemplate, 12), ReadAt<short>(dialogTemplate, 18),
                ReadAt<short>(dialogTemplate, 20)};
    }
    return {ReadAt<DWORD>(dialogTemplate, 0), ReadAt<short>(dialogTemplate, 10),
            ReadAt<short>(dialogTemplate, 12)};
}

LONG Centre(LONG low, LONG high, LONG extent) {
    // For an area from 0 to 1920 and an extent of 401, this gives 960 - 200 = 760.
    return (low + high) / 2 - extent / 2;
}

LONG KeepInside(LONG position, LONG extent, LONG low, LONG high) {
    if (position + extent > high) {
        position = high - extent;
    }
    // Tested last so the low edge wins: extent 2000 in 0 to 1920 is first moved to -80, then to 0.
    if (position < low) {
        position = low;
    }
    return position;
}

} // namespace

bool TemplateLeavesPlacementOpen(const void* dialogTemplate) {
    const TemplateHeader header = ReadHeader(dialogTemplate);
    const DWORD placementStyles = DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN;
    return header.x == 0 && header.y == 0 && (header.style & placementStyles) == 0;
}

POINT CentreInArea(SIZE window, const RECT& area) {
    return {Centre(area.left, area.right, window.cx), Centre(area.top, area.bottom, window.cy)};
}

POINT CentreOverOwner(SIZE window, const RECT& owner, const RECT& workArea) {
    const POINT centred = CentreInArea(window, owner);
    return {KeepInside(centred.x, window.cx, workArea.left, workArea.right),
            KeepInside(centred.y, window.cy, workArea.top, workArea.bottom)};
}
