#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// The icon as drawn in its text source: a palette of up to 16 colours and one or more
// images whose pixels are palette indices, or transparent.

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline constexpr int kTransparent = -1;

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<int> pixels; // row by row from the top; a palette index or kTransparent
};

struct IconSource {
    std::vector<Rgb> palette;
    std::vector<IconImage> images;
};

// A source that cannot be read; the message names the file and line.
class IconSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the text form described at the top of app_icon.txt. `name` only labels errors.
IconSource parseIconSource(std::istream& text, const std::string& name);
