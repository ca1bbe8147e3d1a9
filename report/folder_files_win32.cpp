// On Windows each file is opened by its whole path, in the extended form the walk made.

#include "report/folder_files.h"

FolderFiles::FolderFiles(const NativePath*) {}

FolderFiles::~FolderFiles() = default;

ImageFileResult FolderFiles::Read(const FoundFile& file) const {
    return ReadImageFile(file.native);
}
