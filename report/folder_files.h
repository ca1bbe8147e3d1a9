#ifndef TOLVANE_REPORT_FOLDER_FILES_H
#define TOLVANE_REPORT_FOLDER_FILES_H

// Reading the files that lie in one folder. On POSIX systems the folder is opened once and
// each file by its own name in it, which spares the system looking up the whole path for
// every file; elsewhere, and for a file named as a PATH, each file is opened by its path.

#include "imagesize/image_file.h"
#include "report/walk.h"

class FolderFiles {
public:
    // folder: the folder's native name; nullptr for files named as PATHs.
    explicit FolderFiles(const NativePath* folder);
    ~FolderFiles();

    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;

    // The file must lie in the folder given.
    ImageFileResult Read(const FoundFile& file) const;

private:
    int m_folder = -1; // a descriptor of the open folder, or -1
};

#endif
