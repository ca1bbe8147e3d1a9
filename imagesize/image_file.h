#ifndef TOLVANE_IMAGESIZE_IMAGE_FILE_H
#define TOLVANE_IMAGESIZE_IMAGE_FILE_H

// Reads one image file's size from disk with the platform's own calls: one read of its
// first kHeadBytes, more only where the format needs it, no stdio buffering. On Windows
// paths are wide strings, so that every file name opens.

#include "imagesize/image_info.h"

#include "imagesize/read_image_size.h"

#include <cstdint>
#include <string>

#ifdef _WIN32
using NativeChar = wchar_t;
#else
using NativeChar = char;
#endif
using NativePath = std::basic_string<NativeChar>;

// What the system says of a file besides its size, as git's index records it to tell that
// a file is unchanged; read only when asked for.
struct FileStamp {
    bool known = false;
    std::int64_t ctimeSeconds = 0;
    std::uint32_t ctimeNanoseconds = 0;
    std::int64_t mtimeSeconds = 0;
    std::uint32_t mtimeNanoseconds = 0;
    std::uint64_t inode = 0;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
};

struct ImageFileResult {
    ImageSizeResult image;       // the size, or why the file gives none
    std::uint64_t fileBytes = 0; // the file's size; 0 when it could not be opened
    FileStamp stamp;             // when asked for
};

// The bytes a read of a file's head held: its first min(size, kHeadBytes) bytes.
struct ImageHead {
    std::uint8_t bytes[kHeadBytes];
    std::size_t size = 0;
};

// head: when given, filled with the head read (left empty when the file could not be read).
ImageFileResult ReadImageFile(const NativePath& path, ImageHead* head = nullptr);

#ifndef _WIN32
// The same for a file named relative to a folder that is open (openat), which spares the
// system looking up the whole path for each file of a folder. `path` is the file's whole
// path, which says whether it is a .tga.
// withStamp: the size is asked with fstat, which also gives the stamp.
ImageFileResult ReadImageFileAt(int folder, const char* name, const NativePath& path,
                                bool withStamp = false, ImageHead* head = nullptr);
#endif

// True when the path's last name ends in ".tga", in any case.
bool NameSaysTga(const NativePath& path);

#endif
