// Reading a file's head on Windows through the wide API, so that every name opens.

#include "imagesize/image_file.h"

#include "imagesize/read_image_size.h"
#include "imagesize/system_error.h"

#include <cstring>

#include <windows.h>

namespace {

// Borrows the handle without closing it, so it must not outlive the FileHandle that owns it.
class FileHandleSource : public ByteSource {
public:
    explicit FileHandleSource(HANDLE file) : m_file(file) {}

    // Returns fewer bytes than asked at the end of the file or on a failed read; the two are not
    // told apart.
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            // The OVERLAPPED carries the offset in two 32-bit halves, so 0x100000010 becomes
            // Offset 0x10 and OffsetHigh 1. The handle is opened without FILE_FLAG_OVERLAPPED, so
            // ReadFile still returns only when done.
            OVERLAPPED at = {};
            const std::uint64_t position = offset + done;
            at.Offset = static_cast<DWORD>(position);
            at.OffsetHigh = static_cast<DWORD>(position >> 32);
            const std::size_t rest = size - done;
            // ReadFile counts in a DWORD, so a larger request goes in pieces of at most 256 MiB.
            const DWORD ask = rest > 0x10000000u ? 0x10000000u : static_cast<DWORD>(rest);
            DWORD got = 0;
            if (!ReadFile(m_file, buffer + done, ask, &got, &at) || got == 0)
                break;
            done += got;
        }
        return done;
    }

private:
    HANDLE m_file;
};

// Closes the handle on every return. A copy would close it twice.
struct FileHandle {
    HANDLE handle;
    ~FileHandle() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

} // namespace

ImageFileResult ReadImageFile(const NativePath& path, ImageHead* headRead) {
    ImageFileResult result;
    // Others may go on reading, writing or renaming the file while its head is read.
    const FileHandle file{CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        // Saved first, since GetFileAttributesW may overwrite the last error.
        const DWORD error = GetLastError();
        // CreateFileW refuses a folder without FILE_FLAG_BACKUP_SEMANTICS, so the attributes tell
        // a folder from other failures.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            result.image = SizeNotRead("is a folder, not a file");
        else
            result.image = SizeNotRead("cannot open: " + SystemErrorText(error));
        return result;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.handle, &size)) {
        result.image = SizeNotRead("cannot open: " + SystemErrorText(GetLastError()));
        return result;
    }
    result.fileBytes = static_cast<std::uint64_t>(size.QuadPart);

    FileHandleSource source(file.handle);
    std::uint8_t head[kHeadBytes];
    const std::size_t headSize = source.ReadAt(0, head, kHeadBytes);
    // The earlier returns leave headRead untouched, its size still whatever the caller set.
    if (headRead != nullptr) {
        std::memcpy(headRead->bytes, head, headSize);
        headRead->size = headSize;
    }
    result.image = ReadImageSize(ByteView{head, headSize}, source, NameSaysTga(path));
    return result;
}
