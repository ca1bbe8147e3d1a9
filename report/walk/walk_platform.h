#ifndef TOLVANE_REPORT_WALK_WALK_PLATFORM_H
#define TOLVANE_REPORT_WALK_WALK_PLATFORM_H

// What each platform's walk provides to the common part (walk.cpp).

#include "report/walk/walk.h"

// Gathers the files a walk finds into runs of one folder's files, of at most
// kMostFilesHandedOn, and hands a run on once it is full or the next file lies in another
// folder, so that runs are handed on in the order their files were found.
class FileRunGatherer {
public:
    explicit FileRunGatherer(const FileRunSink& sink) : m_sink(sink) {}

    // A new file, for the caller to fill in, that lies in `folder` (none for a PATH that
    // is a file).
    FoundFile& Add(const std::shared_ptr<const NativePath>& folder) {
        if (m_run.files.size() == kMostFilesHandedOn ||
            (!m_run.files.empty() && m_run.folder != folder))
            HandOn();
        if (m_run.files.empty())
            m_run.folder = folder;
        return m_run.files.emplace_back();
    }

    // Hands on the files not handed on yet.
    void HandOn() {
        if (m_run.files.empty())
            return;
        m_sink(std::move(m_run));
        m_run = FileRun();
    }

private:
    const FileRunSink& m_sink;
    FileRun m_run;
};

// Adds the taken files below a root that is a folder to `runs`, the folders that cannot be
// listed to `result` and the count of what is skipped; never enters a folder skipFolder
// (when given) is true of.
void WalkFolder(const WalkRoot& root, const FolderSkipping& skipFolder, WalkResult& result,
                FileRunGatherer& runs);

// One name for the root however it was typed (links resolved, case as stored), so that
// files reached through two roots are known to be one; the root as typed where the
// platform cannot tell.
std::string CanonicalName(const WalkRoot& root);

#endif
