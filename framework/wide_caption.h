#ifndef TOLVANE_FRAMEWORK_WIDE_CAPTION_H
#define TOLVANE_FRAMEWORK_WIDE_CAPTION_H

#include <windows.h>

#include <string>

// A window made through the ANSI API keeps its caption in the ANSI code page, so a caption
// with letters outside it (a file's name in Cyrillic or Chinese) would read "??". These put
// a Unicode window procedure in front of the window's own that keeps the caption's text
// messages on the wide road; every other message goes on to the window's procedure as
// before.

// Installs that procedure once; later calls change nothing.
void EnableWideCaption(HWND window);
void SetWideCaption(HWND window, const std::wstring& caption);
std::wstring GetWideCaption(HWND window);

#endif
