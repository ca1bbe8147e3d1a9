// Reading a file's head on POSIX systems: open, read, lseek for the size, close; pread for
// the rest.

#include "imagesize/image_file.h"

#include "imagesize/read_image_size.h"
#include "imagesize/system_error.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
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

namespace {

// The file's stamp, and its size (-1 when the stamp is not known). Linux's statx is asked
// for the few fields the stamp holds, which costs the system less than all fstat gives.
off_t ReadStamp(int fd, FileStamp& stamp) {
#ifdef STATX_BASIC_STATS
    constexpr unsigned kWanted =
        STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_INO | STATX_UID | STATX_GID;
    struct statx fields {};
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kWanted, &fields) == 0 &&
        (fields.stx_mask & kWanted) == kWanted) {
        stamp.known = true;
        stamp.ctimeSeconds = fields.stx_ctime.tv_sec;
        stamp.ctimeNanoseconds = fields.stx_ctime.tv_nsec;
        stamp.mtimeSeconds = fields.stx_mtime.tv_sec;
        stamp.mtimeNanoseconds = fields.stx_mtime.tv_nsec;
        stamp.inode = fields.stx_ino;
        stamp.uid = fields.stx_uid;
        stamp.gid = fields.stx_gid;
        return static_cast<off_t>(fields.stx_size);
    }
#endif
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return -1;
    stamp.known = true;
    stamp.ctimeSeconds = status.st_ctim.tv_sec;
    stamp.ctimeNanoseconds = static_cast<std::uint32_t>(status.st_ctim.tv_nsec);
    stamp.mtimeSeconds = status.st_mtim.tv_sec;
    stamp.mtimeNanoseconds = static_cast<std::uint32_t>(status.st_mtim.tv_nsec);
    stamp.inode = status.st_ino;
    stamp.uid = status.st_uid;
    stamp.gid = status.st_gid;
    return status.st_size;
}

} // namespace

ImageFileResult ReadImageFile(const NativePath& path, ImageHead* head) {
    return ReadImageFileAt(AT_FDCWD, path.c_str(), path, false, head);
}

ImageFileResult ReadImageFileAt(int folder, const char* name, const NativePath& path,
                                bool withStamp, ImageHead* headRead) {
    ImageFileResult result;
    const FileDescriptor file{openat(folder, name, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        result.image = SizeNotRead("cannot open: " + SystemErrorText(errno));
        return result;
    }
    // The head is read first, which also tells a folder, then the size is asked with lseek,
    // which costs the system less than fstat, or with the stamp.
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
    off_t end = -1;
    if (withStamp)
        end = ReadStamp(file.fd, result.stamp);
    if (!result.stamp.known)
        end = lseek(file.fd, 0, SEEK_END);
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
    if (headRead != nullptr) {
        std::memcpy(headRead->bytes, head, headSize);
        headRead->size = headSize;
    }
    result.image = ReadImageSize(ByteView{head, headSize}, source, NameSaysTga(path));
    return result;
}
