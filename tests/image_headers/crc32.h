#ifndef TOLVANE_TESTS_IMAGE_HEADERS_CRC32_H
#define TOLVANE_TESTS_IMAGE_HEADERS_CRC32_H

#include <cstdint>
#include <string_view>

// The CRC-32 of PNG chunks (and zlib): reflected, polynomial 0xEDB88320.
std::uint32_t Crc32(std::string_view bytes);

#endif
