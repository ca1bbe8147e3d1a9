/*
 * Measures in a dialog's font by letting the dialog manager do the work. Both public functions
 * build a dialog template in memory, create a dialog from it that is never shown, put one question
 * to it and destroy it again. No state is kept between calls.
 */
#include "tests/ui/driver/dialog_units.h"

#include <cstring>
#include <vector>

namespace ui {
namespace {

// An empty dialog template with a font, so that the dialog manager itself computes the
// base units of that font.
std::vector<DWORD> EmptyTemplateWithFont(const wchar_t* fontFace, WORD pointSize) {
    std::vector<WORD> words;
    DLGTEMPLATE header{};
    // DS_SETFONT makes the dialog manager read a point size and a face name after the caption;
    // without it those words would be ignored.
    header.style = WS_POPUP | DS_SETFONT;
    header.cx = 100;
    header.cy = 100;
    const auto* headerWords = reinterpret_cast<const WORD*>(&header);
    words.assign(headerWords, headerWords + sizeof header / sizeof(WORD));
    words.push_back(0); // no menu
    words.push_back(0); // the standard dialog class
    words.push_back(0); // no caption
    words.push_back(pointSize);
    for (const wchar_t* c = fontFace; *c != L'\0'; ++c) {
        words.push_back(static_cast<WORD>(*c));
    }
    words.push_back(0);
    // Dialog templates must start on a DWORD boundary, which a vector of DWORD provides. An odd
    // number of words is rounded up: 19 words take 10 DWORDs, the last half of which stays zero.
    std::vector<DWORD> aligned((words.size() + 1) / 2);
    std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
    return aligned;
}

INT_PTR CALLBACK IgnoreEverything(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

} // namespace

PixelBox DialogUnitsToPixels(const wchar_t* fontFace, WORD pointSize, int x, int y, int width,
                             int height) {
    std::vector<DWORD> dialogTemplate = EmptyTemplateWithFont(fontFace, pointSize);
    HWND probe = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
        nullptr, IgnoreEverything, 0);
    // The size travels in the right and bottom members as it is, not as x + width. With a
    // horizontal base unit of 6, x = 1 and width = 1 both become 2, while mapping the edges 1 and
    // 2 would give 2 and 3, a width of 1.
    RECT box{x, y, width, height};
    MapDialogRect(probe, &box);
    DestroyWindow(probe);
    return {box.left, box.top, box.right, box.bottom};
}

SIZE TextExtentInDialogFont(const wchar_t* fontFace, WORD pointSize, const std::wstring& text) {
    std::vector<DWORD> dialogTemplate = EmptyTemplateWithFont(fontFace, pointSize);
    HWND probe = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
        nullptr, IgnoreEverything, 0);
    // The font belongs to the probe dialog, so the text is measured before the dialog is
    // destroyed.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(probe, WM_GETFONT, 0, 0));
    HDC dc = GetDC(probe);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(probe, dc);
    DestroyWindow(probe);
    return extent;
}

} // namespace ui
