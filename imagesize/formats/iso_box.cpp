/*
 * Decodes one box header into absolute offsets, so that a caller steps to the next sibling from
 * the box's end and into its children from its content.
 */
#include "imagesize/formats/iso_box.h"

#include "imagesize/formats/byte_order.h"
#include "imagesize/file_bytes.h"

#include <cassert>

BoxHeader ReadBoxHeader(ByteView head, ByteSource& file, std::uint64_t offset,
                        std::uint64_t parentEnd, IsoBox& box) {
    assert(offset <= parentEnd);
    // size (4), type (4), then a 64-bit size (8) where the size is 1
    std::uint8_t buffer[16];
    const ByteView bytes = FileBytes(head, file, offset, buffer, sizeof buffer);
    if (!bytes.Has(0, 8))
        return BoxHeader::kTruncated;
    std::memcpy(box.type, bytes.data + 4, 4);
    box.start = offset;
    const std::uint32_t size = ReadU32Be(bytes, 0);
    std::uint64_t length = size;
    std::uint64_t headerSize = 8;
    if (size == 1) {
        if (!bytes.Has(8, 8))
            return BoxHeader::kTruncated;
        length = std::uint64_t{ReadU32Be(bytes, 8)} << 32 | ReadU32Be(bytes, 12);
        headerSize = 16;
    }
    // A uuid box's type runs on for 16 bytes more; the readers look inside none.
    if (box.Is("uuid"))
        headerSize += 16;
    box.content = offset + headerSize;
    if (size == 0) {
        // At the top level this is kEndOfFile, which FindMeta takes to mean that no box follows.
        box.end = parentEnd;
        return box.content <= parentEnd ? BoxHeader::kRead : BoxHeader::kPastItsParent;
    }
    // Keeps end at or past content, so callers can subtract these unsigned offsets without
    // wrapping.
    if (length < headerSize)
        return BoxHeader::kTooSmall;
    // Compared with the room left because offset + length could wrap: at offset 90 in a parent
    // ending at 100, length 11 is refused.
    if (length > parentEnd - offset)
        return BoxHeader::kPastItsParent;
    box.end = offset + length;
    return BoxHeader::kRead;
}
