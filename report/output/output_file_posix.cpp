#include "report/output/output_file.h"

#include "imagesize/system_error.h"

#include "report/console/write_all.h"
#include "report/output/removal_on_interrupt.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

// The system's error, or 0 once the folder and those it lies in exist.
int MakeFolders(const std::string& folder) {
    if (folder.empty())
        return 0;
    struct stat status;
    if (stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (const int error = MakeFolders(FolderOf(folder)))
        return error;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// The file a chain of symbolic links ends at (which need not exist yet), so that replacing
// it keeps the links; the path itself when it is no link.
std::string LinkTarget(std::string path) {
    constexpr int kMostLinks = 40; // as the system follows them
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        const std::string folder = FolderOf(path);
        path = target.front() == '/' || folder.empty() ? target : folder + "/" + target;
    }
    return path;
}

} // namespace

ReplacingFile::ReplacingFile(std::string path)
    : m_path(LinkTarget(std::move(path))),
      m_temporaryPath(m_path + ".tolvane-" + std::to_string(getpid()) + ".tmp") {
    // Kept before the file exists, so that no stop comes between.
    m_interruptSlot = RemoveOnInterrupt(m_temporaryPath);
    m_handle = open(m_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_handle < 0) {
        m_error = SystemErrorText(errno);
        ForgetOnInterrupt(m_interruptSlot);
        m_interruptSlot = -1;
        return;
    }
    m_created = true;
    struct stat old;
    if (stat(m_path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        fchmod(static_cast<int>(m_handle), old.st_mode & 07777) != 0)
        m_error = SystemErrorText(errno);
}

ReplacingFile::~ReplacingFile() {
    if (m_handle >= 0)
        close(static_cast<int>(m_handle));
    if (m_created && !m_committed)
        unlink(m_temporaryPath.c_str());
    ForgetOnInterrupt(m_interruptSlot);
}

bool ReplacingFile::Write(std::string_view text) {
    if (!m_error.empty())
        return false;
    if (!WriteAll(static_cast<int>(m_handle), text))
        m_error = SystemErrorText(errno);
    return m_error.empty();
}

bool ReplacingFile::Commit() {
    if (!m_error.empty())
        return false;
    const int fd = static_cast<int>(m_handle);
    m_handle = -1;
    // On the disk before it takes the name, so that even a crash leaves a whole file.
    const bool flushed = fsync(fd) == 0;
    const int flushError = errno;
    if (close(fd) != 0 || !flushed) {
        m_error = SystemErrorText(flushed ? errno : flushError);
        return false;
    }
    if (rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) {
        m_error = SystemErrorText(errno);
        return false;
    }
    m_committed = true;
    ForgetOnInterrupt(m_interruptSlot);
    m_interruptSlot = -1;
    return true;
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return SystemErrorText(errno);
    const bool written = WriteAll(fd, text);
    const int error = errno;
    if (close(fd) != 0 || !written)
        return SystemErrorText(written ? errno : error);
    return std::nullopt;
}

std::optional<std::string> MakeFoldersOf(const std::string& path) {
    if (const int error = MakeFolders(FolderOf(path)))
        return SystemErrorText(error);
    return std::nullopt;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}
