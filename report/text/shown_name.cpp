#include "report/text/shown_name.h"

#include "report/text/utf8.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The length of the character at text[at] when it is shown as it is, else 0.
std::size_t PlainLength(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F || StartsAzureCommand(text, at))
        return 0;
    if (byte < 0x80)
        return 1;
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 1)
        return 0; // not UTF-8
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (byte == 0xC2 && second < 0xA0)
        return 0; // C1
    if (byte == 0xE2 && second == 0x80 && (text[at + 2] == '\xA8' || text[at + 2] == '\xA9'))
        return 0; // U+2028, U+2029
    return length;
}

} // namespace

bool StartsAzureCommand(std::string_view text, std::size_t at) {
    constexpr std::string_view kStart = "##vso[";
    if (text.size() - at < kStart.size())
        return false;
    for (std::size_t i = 0; i < kStart.size(); ++i) {
        const char c = text[at + i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kStart[i])
            return false;
    }
    return true;
}

bool IsShownAsIs(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = PlainLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string ShownName(std::string_view text) {
    if (IsShownAsIs(text))
        return std::string(text);
    std::string shown;
    shown.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = PlainLength(text, at);
        if (length > 0) {
            shown.append(text, at, length);
            at += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte < 0x80 || Utf8SequenceLength(text, at) == 1) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            // A C1 control (two bytes) or U+2028/U+2029 (three).
            const std::size_t sequence = Utf8SequenceLength(text, at);
            const unsigned codePoint =
                sequence == 2
                    ? ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu)
                    : 0x2000u | ((static_cast<unsigned char>(text[at + 2]) & 0x3Fu));
            shown += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                shown += kHex[(codePoint >> shift) & 0xF];
            at += sequence;
            continue;
        }
        ++at;
    }
    return shown;
}
