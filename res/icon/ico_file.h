#pragma once

#include "icon_source.h"

#include <cstdint>
#include <vector>

// Encodes the icon as a Windows .ico file: a 4-bit colour bitmap and a 1-bit transparency
// mask per image, in the order the source lists them.
std::vector<std::uint8_t> encodeIco(const IconSource& icon);
