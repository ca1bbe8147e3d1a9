#ifndef TOLVANE_DIALOGS_IMAGE_TEXTS_H
#define TOLVANE_DIALOGS_IMAGE_TEXTS_H

// What the calculator says about the image files it is given.

#include <string>

// The file's name without its folder.
std::wstring FileNameOf(const std::wstring& path);

// The caption while the sizes are an image's: "NAME - CAPTION".
std::wstring CaptionNamingFile(const std::wstring& fileName, const std::wstring& caption);

// Tolvane cannot read the size of "NAME": REASON.
std::wstring UnreadableImageText(const std::wstring& fileName, const std::string& reason);

// Said when several files or a folder are given at once.
extern const wchar_t kOneImageAtATimeText[];

#endif
