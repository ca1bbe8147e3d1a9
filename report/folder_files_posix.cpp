// One read of a file's head in a folder that is open: openat, fstat, read, close. Any
// failure to open the folder falls back on the whole path, which then tells what is wrong.

#include "report/folder_files.h"

#include <fcntl.h>
#include <unistd.h>

FolderFiles::FolderFiles(const NativePath* folder) {
    if (folder != nullptr)
        m_folder = open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderFiles::~FolderFiles() {
    if (m_folder >= 0)
        close(m_folder);
}

ImageFileResult FolderFiles::Read(const FoundFile& file) const {
    if (m_folder < 0)
        return ReadImageFile(file.path);
    return ReadImageFileAt(m_folder, file.path.c_str() + file.nameAt, file.path);
}
