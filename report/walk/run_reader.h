#ifndef TOLVANE_REPORT_WALK_RUN_READER_H
#define TOLVANE_REPORT_WALK_RUN_READER_H

// Reading the files the walk found, on one thread. On POSIX systems a folder is opened once
// for a run of its files and each file by its own name in it, which spares the system
// looking up the whole path for every file; elsewhere, and for a file named as a PATH, each
// file is opened by its path.

#include "imagesize/image_file.h"
#include "report/walk/walk.h"

#include <memory>

class RunReader {
public:
    // withStamps: each file's stamp is read too, where the system gives one (POSIX).
    // withHeads: the bytes of each file's head are kept, until the next file's (Head).
    explicit RunReader(bool withStamps = false, bool withHeads = false);
    ~RunReader();

    RunReader(const RunReader&) = delete;
    RunReader& operator=(const RunReader&) = delete;

    // A file the walk found in `folder` (none for a PATH that is a file). The folder stays
    // open for the files of the same folder that follow.
    ImageFileResult Read(const FoundFile& file, const std::shared_ptr<const NativePath>& folder);

    // The head the last Read held; none when heads are not kept.
    const ImageHead* Head() const { return m_head.get(); }

private:
    std::shared_ptr<const NativePath> m_openFolder; // the folder open, if any
    int m_descriptor = -1;                          // a descriptor of that folder, or -1
    bool m_withStamps = false;
    std::unique_ptr<ImageHead> m_head;
};

#endif
