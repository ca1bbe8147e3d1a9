// Reading a file's head on POSIX systems: open, fstat, read, close; pread for the rest.

#include "imagesize/image_file.h"

#include "imagesize/read_image_size.h"
#include "imagesize/system_error.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptorSource : public ByteSource {
public:
    explicit FileDescriptorSource(int fd) : m_fd(fd) {}

    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got =
                pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    int m_fd;
};

// Closes the descriptor on every road out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            close(fd);
    }
};

} // namespace

ImageFileResult ReadImageFile(const NativePath& path) {
    return ReadImageFileAt(AT_FDCWD, path.c_str(), path);
}

ImageFileResult ReadImageFileAt(int folder, const char* name, const NativePath& path) {
    ImageFileResult result;
    const FileDescriptor file{openat(folder, name, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        result.image = SizeNotRead("cannot open: " + SystemErrorText(errno));
        return result;
    }
    struct stat status;
    if (fstat(file.fd, &status) != 0) {
        result.image = SizeNotRead("cannot open: " + SystemErrorText(errno));
        return result;
    }
    if (S_ISDIR(status.st_mode)) {
        result.image = SizeNotRead("is a folder, not a file");
        return result;
    }
    result.fileBytes = static_cast<std::uint64_t>(status.st_size);

    // The size tells how much there is to read, so that no read is spent finding the end.
    const std::size_t wanted =
        result.fileBytes < kHeadBytes ? static_cast<std::size_t>(result.fileBytes) : kHeadBytes;
    std::uint8_t head[kHeadBytes];
    std::size_t headSize = 0;
    while (headSize < wanted) {
        const ssize_t got = read(file.fd, head + headSize, wanted - headSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.image = SizeNotRead("cannot read: " + SystemErrorText(errno));
            return result;
        }
        if (got == 0)
            break;
        headSize += static_cast<std::size_t>(got);
    }
    FileDescriptorSource source(file.fd);
    result.image = ReadImageSize(ByteView{head, headSize}, source, NameSaysTga(path));
    return result;
}
