#ifndef TOLVANE_REPORT_WALK_H
#define TOLVANE_REPORT_WALK_H

// Finding the files a report reads, with the platform's own calls: the PATH arguments are
// checked first, then folders are walked recursively without following links to folders.

#include "imagesize/image_file.h"
#include "report/paths/paths.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// One PATH argument, checked.
struct WalkRoot {
    std::string typed; // UTF-8, as typed
    bool isFolder = false;
    std::string error; // why it cannot be read, for a PATH that exists but is unreadable
    NativePath native; // the name the platform's calls are given
};

struct RootsChecking {
    std::vector<WalkRoot> roots;
    std::string usageError; // names the first PATH that does not exist; empty if all do
};

// Checks that every PATH exists, before anything is read.
RootsChecking CheckRoots(const std::vector<std::string>& typedPaths);

// The folder of a file named as a PATH, which is not walked.
constexpr std::uint32_t kNoFolder = 0xFFFFFFFFu;

struct FoundFile {
    std::string path;          // as reported: the PATH as typed, a separator, the path below it
    std::uint32_t belowAt = 0; // where the path below the PATH starts; 0 for a PATH that is a file
    std::uint32_t nameAt = 0;  // where the file's own name starts
    std::uint32_t folder = kNoFolder; // the index of its folder in WalkResult::folders
#ifdef _WIN32
    NativePath native; // on POSIX systems `path` is the native name
#endif
};

inline const NativePath& NativePathOf(const FoundFile& file) {
#ifdef _WIN32
    return file.native;
#else
    return file.path;
#endif
}

struct UnreadablePath {
    std::string path;
    std::string error;
    std::size_t belowAt = 0; // as in FoundFile
};

struct WalkResult {
    std::vector<FoundFile> files;    // taken files; those of one folder mostly one after another
    std::vector<NativePath> folders; // the folders that hold them, by their native names
    std::vector<UnreadablePath>
        unreadable;            // folders that could not be listed, PATHs that could not be read
    std::uint64_t skipped = 0; // files not taken, links to folders not followed
};

// Walks the roots in order. A file reached through more than one root is found once,
// through the first. `found` counts the taken files as they are found.
WalkResult Walk(const std::vector<WalkRoot>& roots, std::atomic<std::uint64_t>& found);

#endif
