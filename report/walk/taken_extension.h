#ifndef TOLVANE_REPORT_WALK_TAKEN_EXTENSION_H
#define TOLVANE_REPORT_WALK_TAKEN_EXTENSION_H

// Which files a walk takes: those whose name ends in one of the image readers' extensions
// (imagesize/image_formats.h), in any case. The others are counted as skipped and never
// opened.

#include "imagesize/image_formats.h"

#include <cstddef>
#include <string_view>

// Char is char for POSIX names, wchar_t for Windows names. Runs for every entry of every
// folder walked: no allocation.
template <typename Char> bool HasTakenExtension(std::basic_string_view<Char> name) {
    constexpr std::size_t kLongest = LongestImageExtension();
    const std::size_t dot = name.rfind(Char('.'));
    if (dot == std::basic_string_view<Char>::npos)
        return false;
    const std::basic_string_view<Char> extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > kLongest)
        return false;
    char lower[kLongest];
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const Char c = extension[i];
        if (c >= Char('A') && c <= Char('Z'))
            lower[i] = static_cast<char>(c - Char('A') + 'a');
        else if ((c >= Char('a') && c <= Char('z')) || (c >= Char('0') && c <= Char('9')))
            lower[i] = static_cast<char>(c);
        else
            return false;
    }
    return IsImageExtension(std::string_view(lower, extension.size()));
}

#endif
