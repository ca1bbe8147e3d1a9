/*
 * Composes the wide strings shown for image files, from a path, a caption or a reader's reason,
 * without touching the disk.
 */
#include "dialogs/image_texts.h"

const wchar_t kOneImageAtATimeText[] =
    L"The calculator takes one image at a time: drop a single image file on it.\n\n"
    L"To add up the memory of many images or of a whole folder, use tolvane-report.";

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/:");
    // "C:\pics\a.png" and "C:a.png" both give "a.png". A path that ends in a separator leaves an
    // empty name, so the whole path is returned instead.
    const std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    return name.empty() ? path : name;
}

std::wstring CaptionNamingFile(const std::wstring& fileName, const std::wstring& caption) {
    return fileName + L" - " + caption;
}

std::wstring UnreadableImageText(const std::wstring& fileName, const std::string& reason) {
    // The reasons are plain ASCII phrases.
    return L"Tolvane cannot read the size of \"" + fileName + L"\": " +
           std::wstring(reason.begin(), reason.end()) + L".";
}
