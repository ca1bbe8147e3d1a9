/*
 * Reads a text drawing of an icon, in which a palette gives characters their colours and each
 * image is a block of rows with one character per pixel. Parser goes through the text once, line
 * by line; palette entries fill a table from character to colour index, and image rows are turned
 * into indices through it at once. A character must therefore be defined before the first image
 * that uses it. The first fault ends the parse with an IconSourceError that names the source and
 * line.
 */
#include "icon_source.h"

#include <array>
#include <cctype>
#include <sstream>

namespace {

constexpr std::size_t kMaxColours = 16; // the .ico holds 4 bits per pixel
constexpr int kMaxSide = 256;           // the largest side an icon directory entry can state

// Good for one parse: the stream is read to its end and the result is moved out.
class Parser {
public:
    Parser(std::istream& text, const std::string& name) : m_text(text), m_name(name) {
        // Without this the table would hold zeros, and undefined characters would pass as colour
        // 0.
        m_indexOf.fill(kUnknown);
    }

    IconSource parse() {
        std::string line;
        while (nextLine(line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (line == "palette") {
                // A later palette section adds to the same table and does not start a new one.
                m_inPalette = true;
            } else if (line.compare(0, 6, "image ") == 0) {
                m_inPalette = false;
                readImage(line.substr(6));
            } else if (m_inPalette) {
                readPaletteEntry(line);
            } else {
                fail("expected 'palette' or 'image <width>x<height>'");
            }
        }
        checkComplete();
        return std::move(m_icon);
    }

private:
    // Has to differ from kTransparent and from the indices 0 to 15, which share the table with it.
    static constexpr int kUnknown = -2;

    bool nextLine(std::string& line) {
        if (!std::getline(m_text, line)) {
            return false;
        }
        ++m_lineNumber;
        // Pixel rows are read through here too, so blanks at the end of a row do not count towards
        // its width.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.pop_back(); // also drops the '\r' of a file saved with CRLF line ends
        }
        return true;
    }

    // The number is that of the last line read, so a fault found at the end of the text points at
    // its last line.
    [[noreturn]] void fail(const std::string& message) const {
        throw IconSourceError(m_name + ":" + std::to_string(m_lineNumber) + ": " + message);
    }

    // "<character> #rrggbb [name]" or "<character> transparent".
    void readPaletteEntry(const std::string& line) {
        const char key = line[0];
        if (line.size() < 3 || line[1] != ' ' || key == '#') {
            fail("a palette entry is '<character> #rrggbb' or '<character> transparent'");
        }
        // The cast keeps characters above 127 from becoming negative indices.
        if (m_indexOf[static_cast<unsigned char>(key)] != kUnknown) {
            fail(std::string("palette character '") + key + "' is defined twice");
        }
        // Only the first field after the character is read; the optional name behind it is
        // ignored.
        std::istringstream fields(line.substr(2));
        std::string value;
        fields >> value;
        if (value == "transparent") {
            m_indexOf[static_cast<unsigned char>(key)] = kTransparent;
            return;
        }
        // Transparent entries have returned by now and take no place among the 16. A colour listed
        // under two characters takes two.
        if (m_icon.palette.size() == kMaxColours) {
            fail("the palette has more than 16 colours");
        }
        m_icon.palette.push_back(parseColour(value));
        m_indexOf[static_cast<unsigned char>(key)] = static_cast<int>(m_icon.palette.size() - 1);
    }

    Rgb parseColour(const std::string& value) const {
        // With only hex digits let through, stoul below cannot throw.
        if (value.size() != 7 || value[0] != '#' ||
            value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            fail("colour '" + value + "' is not #rrggbb or 'transparent'");
        }
        // #1a2b3c is read at 1, 3 and 5 as 26, 43 and 60.
        const auto channel = [&](std::size_t at) {
            return static_cast<std::uint8_t>(std::stoul(value.substr(at, 2), nullptr, 16));
        };
        return Rgb{channel(1), channel(3), channel(5)};
    }

    void readImage(const std::string& size) {
        IconImage image;
        char by = 0;
        std::istringstream fields(size);
        // Reading the second number has to reach the end of the text, so 16x16a is refused.
        if (!(fields >> image.width >> by >> image.height) || by != 'x' || !fields.eof() ||
            image.width < 1 || image.width > kMaxSide || image.height < 1 ||
            image.height > kMaxSide) {
            fail("image size '" + size + "' is not <width>x<height> with sides 1 to 256");
        }
        const std::string label = "image " + size;
        std::string row;
        for (int y = 0; y < image.height; ++y) {
            // Rows come straight from nextLine, so parse's skipping of empty lines and comments
            // does not apply inside an image: an empty line fails the width check, and '#' is no
            // palette character.
            if (!nextLine(row)) {
                fail(label + " ends after " + std::to_string(y) + " of " +
                     std::to_string(image.height) + " rows");
            }
            if (row.size() != static_cast<std::size_t>(image.width)) {
                fail("row " + std::to_string(y + 1) + " of " + label + " has " +
                     std::to_string(row.size()) + " characters, expected " +
                     std::to_string(image.width));
            }
            for (std::size_t x = 0; x < row.size(); ++x) {
                const int index = m_indexOf[static_cast<unsigned char>(row[x])];
                if (index == kUnknown) {
                    fail(std::string("unknown character '") + row[x] + "' in row " +
                         std::to_string(y + 1) + ", column " + std::to_string(x + 1) + " of " +
                         label + " (not in the palette)");
                }
                image.pixels.push_back(index);
            }
        }
        m_icon.images.push_back(std::move(image));
    }

    void checkComplete() const {
        if (m_icon.images.empty()) {
            fail("the source has no image");
        }
        // Transparent pixels are stored as colour 0 under a set mask bit; Windows XORs that
        // colour onto the background, so only black leaves the background unchanged.
        const Rgb& first = m_icon.palette.empty() ? Rgb{} : m_icon.palette.front();
        if (first.red != 0 || first.green != 0 || first.blue != 0) {
            fail("the first palette colour must be #000000 (transparent pixels are stored as it)");
        }
    }

    std::istream& m_text;
    const std::string& m_name;
    int m_lineNumber = 0;
    bool m_inPalette = false;
    std::array<int, 256> m_indexOf{};
    IconSource m_icon;
};

} // namespace

// The parser keeps references to both arguments, which outlive it as it lasts only for this
// statement.
IconSource parseIconSource(std::istream& text, const std::string& name) {
    return Parser(text, name).parse();
}
