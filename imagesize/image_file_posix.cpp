// Reading a file's head on POSIX systems: open, read, lseek for the size, close; pread for
// the rest.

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

ImageFileResult ReadImageFileAt(int folder, const char* name, const NativePath& path,
                                bool withStamp) {
    ImageFileResult result;
    const FileDescriptor file{openat(folder, name, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        result.image = SizeNotRead("cannot open: " + SystemErrorText(errno));
        return result;
    }
    // The head is read first, which also tells a folder, then the size is asked with lseek,
    // which costs the system less than fstat.
    std::uint8_t head[kHeadBytes];
    ssize_t got;
    do {
        got = read(file.fd, head, kHeadBytes);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int error = errno;
        result.image = SizeNotRead(error == EISDIR ? "is a folder, not a file"
                                                   : "cannot read: " + SystemErrorText(error));
        return result;
    }
    struct stat status {};
    if (withStamp && fstat(file.fd, &status) == 0) {
        result.stamp.known = true;
        result.stamp.ctimeSeconds = status.st_ctim.tv_sec;
        result.stamp.ctimeNanoseconds = static_cast<std::uint32_t>(status.st_ctim.tv_nsec);
        result.stamp.mtimeSeconds = status.st_mtim.tv_sec;
        result.stamp.mtimeNanoseconds = static_cast<std::uint32_t>(status.st_mtim.tv_nsec);
        result.stamp.inode = status.st_ino;
        result.stamp.uid = status.st_uid;
        result.stamp.gid = status.st_gid;
    }
    const off_t end = result.stamp.known ? status.st_size : lseek(file.fd, 0, SEEK_END);
    if (end < 0) {
        result.image = SizeNotRead("cannot read: " + SystemErrorText(errno));
        return result;
    }
    result.fileBytes = static_cast<std::uint64_t>(end);
    FileDescriptorSource source(file.fd);
    // A read may stop short of the end: the rest of the head that the size says is there.
    std::size_t headSize = static_cast<std::size_t>(got);
    const std::size_t wanted =
        result.fileBytes < kHeadBytes ? static_cast<std::size_t>(result.fileBytes) : kHeadBytes;
    if (headSize < wanted)
        headSize += source.ReadAt(headSize, head + headSize, wanted - headSize);
    result.image = ReadImageSize(ByteView{head, headSize}, source, NameSaysTga(path));
    return result;
}
