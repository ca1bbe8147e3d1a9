// One read of a file's head in a folder that is open: openat, read, lseek, close. Any
// failure to open the folder falls back on the whole path, which then tells what is wrong.

#include "report/walk/run_reader.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef __linux__
#include <sched.h>
#endif

RunReader::RunReader(bool withStamps, bool withHeads)
    : m_withStamps(withStamps), m_head(withHeads ? std::make_unique<ImageHead>() : nullptr) {
#ifdef __linux__
    // A descriptor table of the thread's own: threads that share one take turns at its lock
    // for every open and close, and count a reference to the file on every call. Where it
    // is refused (a sandbox), the shared table serves as before.
    unshare(CLONE_FILES);
#endif
}

RunReader::~RunReader() {
    if (m_descriptor >= 0)
        close(m_descriptor);
}

ImageFileResult RunReader::Read(const FoundFile& file,
                                const std::shared_ptr<const NativePath>& folder) {
    if (folder == nullptr)
        return ReadImageFileAt(AT_FDCWD, file.path.c_str(), file.path, m_withStamps, m_head.get());
    if (folder != m_openFolder) {
        if (m_descriptor >= 0)
            close(m_descriptor);
        m_descriptor = open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_openFolder = folder;
    }
    if (m_descriptor < 0)
        return ReadImageFileAt(AT_FDCWD, file.path.c_str(), file.path, m_withStamps, m_head.get());
    return ReadImageFileAt(m_descriptor, file.path.c_str() + file.nameAt, file.path, m_withStamps,
                           m_head.get());
}
