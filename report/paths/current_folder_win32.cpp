/*
 * Reads the current folder as UTF-8, without a long-path prefix, and hands it to Identity for
 * slashes and normalising.
 */
#include "report/paths/paths.h"

#include "report/text/wide_text.h"

#include <windows.h>

std::string CurrentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring buffer(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, buffer.data());
    // A successful count leaves out the closing null; a larger one means the folder grew between
    // the calls.
    if (written == 0 || written >= length)
        return "C:/";
    buffer.resize(written);
    // The long-path prefix is no part of the folder's name.
    std::string folder = WideToUtf8(buffer);
    if (folder.rfind("\\\\?\\UNC\\", 0) == 0)
        folder = "\\\\" + folder.substr(8);
    else if (folder.rfind("\\\\?\\", 0) == 0)
        folder = folder.substr(4);
    return Identity(folder, "C:/");
}
