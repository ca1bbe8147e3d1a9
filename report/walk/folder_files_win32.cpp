// On Windows each file is opened by its whole path, in the extended form the walk made.

#include "report/walk/folder_files.h"

FolderFiles::FolderFiles() = default;
FolderFiles::~FolderFiles() = default;

ImageFileResult FolderFiles::Read(const FoundFile& file, const std::shared_ptr<const NativePath>&) {
    return ReadImageFile(file.native);
}
