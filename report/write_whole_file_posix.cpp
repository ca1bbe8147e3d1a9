/*
 * Makes the path's missing folders, outermost first, writes and syncs a temporary file beside the
 * target, then renames it over the target. A failure once the temporary is open removes it again.
 * Failures are answered as the system's error text.
 */
#include "report/write_whole_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// a.txt gives "", /a.txt gives "/", and x/y/a.txt gives "x/y".
std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder and the folders it lies in; true when it exists afterwards.
bool MakeFolders(const std::string& folder) {
    if (folder.empty())
        return true;
    struct stat status;
    if (stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    if (!MakeFolders(Folder(folder)))
        return false;
    // Another process may have made the folder since the stat, so EEXIST is no failure.
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take less than it was given; the rest goes round again.
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string WriteWholeFile(const std::string& path, std::string_view text) {
    if (!MakeFolders(Folder(path)))
        return "cannot make its folder: " + std::string(std::strerror(errno));
    const std::string temporary = path + ".tmp-" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::strerror(errno);
    // Synced before the rename, or a crash could leave the target's name on incomplete data.
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    // Kept at once, as close and unlink may change errno.
    const int error = errno;
    if (close(fd) != 0 || !written) {
        unlink(temporary.c_str());
        return std::strerror(written ? errno : error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return std::strerror(renameError);
    }
    return {};
}
