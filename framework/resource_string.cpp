/*
 * Turns a string resource into ANSI text in two conversions, one that measures and one that fills.
 */
#include "framework/resource_string.h"

#include "framework/win_app.h"

std::string LoadResourceString(UINT id) {
    // With a zero buffer size LoadStringW points straight at the resource's UTF-16 text.
    const wchar_t* text = nullptr;
    const int length =
        ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr) {
        return {};
    }
    // Resource text carries no terminator, so its length is passed along, and the measured size
    // counts none either.
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string converted(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, converted.data(), size, nullptr, nullptr);
    return converted;
}
