// KTX 2: a 12-byte identifier, then little-endian fields: the Vulkan format, the type size,
// the size, the layers, the faces, the mip levels and the supercompression scheme.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/ktx_dimensions.h"

ImageSizeResult ReadKtx2Size(ByteView head) {
    // identifier (12), then nine fields of 4 bytes
    if (!head.Has(0, 48))
        return SizeNotRead("truncated KTX2 header");
    KtxDimensions dimensions;
    dimensions.width = ReadU32Le(head, 20);
    dimensions.height = ReadU32Le(head, 24);
    dimensions.depth = ReadU32Le(head, 28);
    dimensions.layers = ReadU32Le(head, 32);
    dimensions.faces = ReadU32Le(head, 36);
    dimensions.levels = ReadU32Le(head, 40);
    return KtxSize(ImageFormat::kKtx2, "KTX2", dimensions);
}
