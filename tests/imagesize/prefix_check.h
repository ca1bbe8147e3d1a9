#ifndef TOLVANE_TESTS_IMAGESIZE_PREFIX_CHECK_H
#define TOLVANE_TESTS_IMAGESIZE_PREFIX_CHECK_H

#include "header_bytes.h"

#include <cstddef>

// Reads every prefix of a file, as a file cut short at each byte would be: each one shorter
// than `headerEnd` must be an error (or, for a TIFF cut after its first page, that page's size
// with its chain of pages broken), each other one must read exactly as the whole file.
void ExpectEveryPrefixAgrees(const Bytes& file, std::size_t headerEnd, bool nameSaysTga);

#endif
