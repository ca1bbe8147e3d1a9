// make_icon: turns the icon's text source into the .ico the resource script includes.
//   make_icon <source.txt> <output.ico>
// Exit status: 0 written, 1 the source is malformed, 2 usage or file error.

#include "ico_file.h"
#include "icon_source.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icon <source.txt> <output.ico>\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outputPath = argv[2];

    std::ifstream source(sourcePath);
    if (!source) {
        std::cerr << "make_icon: cannot read " << sourcePath << "\n";
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodeIco(parseIconSource(source, sourcePath));
    } catch (const IconSourceError& error) {
        std::cerr << "make_icon: " << error.what() << "\n";
        return 1;
    }

    // Written only once the whole source has been read, so a bad source leaves no file.
    std::ofstream output(outputPath, std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    if (!output.flush()) {
        std::cerr << "make_icon: cannot write " << outputPath << "\n";
        return 2;
    }
    return 0;
}
