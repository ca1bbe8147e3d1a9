#ifndef TOLVANE_IMAGESIZE_FORMAT_READERS_H
#define TOLVANE_IMAGESIZE_FORMAT_READERS_H

// One reader per format, each in a file of its own. Each is given the file's first bytes
// (head, whose signature has already been matched) and the whole file for the formats that
// need more, and answers the size or the reason there is none. None trusts a length or an
// offset from the file without checking it against what is there.

#include "imagesize/byte_source.h"
#include "imagesize/image_info.h"

ImageSizeResult ReadPngSize(ByteView head);
ImageSizeResult ReadJpegSize(ByteView head, ByteSource& file);
ImageSizeResult ReadBmpSize(ByteView head);
ImageSizeResult ReadGifSize(ByteView head);
ImageSizeResult ReadTgaSize(ByteView head); // no signature: the caller's guess, checked here
ImageSizeResult ReadPsdSize(ByteView head);
ImageSizeResult ReadDdsSize(ByteView head);
ImageSizeResult ReadKtxSize(ByteView head);
ImageSizeResult ReadKtx2Size(ByteView head);
ImageSizeResult ReadWebpSize(ByteView head);
ImageSizeResult ReadHdrSize(ByteView head, ByteSource& file); // header may pass the head
ImageSizeResult ReadExrSize(ByteView head, ByteSource& file);
ImageSizeResult ReadPnmSize(ByteView head, ByteSource& file); // header may pass the head

// ISO boxes, GPU texture containers and JPEG XL
ImageSizeResult ReadHeifSize(ByteView head, ByteSource& file); // AVIF too; boxes may pass the head
ImageSizeResult ReadJxlSize(ByteView head, ByteSource& file);  // boxes may pass the head
ImageSizeResult ReadAstcSize(ByteView head);
ImageSizeResult ReadPvrSize(ByteView head);
ImageSizeResult ReadPkmSize(ByteView head);
ImageSizeResult ReadVtfSize(ByteView head);
// TIFF and BigTIFF: the first page may lie anywhere; the chain of pages is followed.
ImageSizeResult ReadTiffSize(ByteView head, ByteSource& file);
// No signature at the file's start: the magic number at offset 4, checked by the caller.
ImageSizeResult ReadAsepriteSize(ByteView head);
// ICO and CUR, whose 4-byte signature is too weak alone: LooksLikeIcon also checks the
// count and the first entry. The images stored as PNG are read where they lie.
bool LooksLikeIcon(ByteView head);
ImageSizeResult ReadIcoSize(ByteView head, ByteSource& file);
ImageSizeResult ReadQoiSize(ByteView head);

#endif
