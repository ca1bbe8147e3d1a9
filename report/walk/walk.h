#ifndef TOLVANE_REPORT_WALK_WALK_H
#define TOLVANE_REPORT_WALK_WALK_H

// Finding the files a report reads, with the platform's own calls: the PATH arguments are
// checked first, then folders are walked recursively without following links to folders.
// The files are handed on as they are found, a run of one folder's files at a time, so that
// they can be read while the walk goes on.

#include "imagesize/image_file.h"
#include "report/paths/paths.h"

#include <cstdint>
#include <functional>
#include <memory>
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

struct FoundFile {
    std::string path;          // as reported: the PATH as typed, a separator, the path below it
    std::uint32_t belowAt = 0; // where the path below the PATH starts; 0 for a PATH that is a file
    std::uint32_t nameAt = 0;  // where the file's own name starts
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

// Taken files one after another in one folder, in the order they are found.
struct FileRun {
    std::shared_ptr<const NativePath> folder; // its native name; none for a PATH that is a file
    std::vector<FoundFile> files;
};

// The most files handed on at once: runs short enough to share out among threads.
constexpr std::size_t kMostFilesHandedOn = 32;

// Takes each run of files as the walk finds it.
using FileRunSink = std::function<void(FileRun&&)>;

// What the walk tells besides the files.
struct WalkResult {
    std::vector<UnreadablePath>
        unreadable;            // folders that could not be listed, PATHs that could not be read
    std::uint64_t skipped = 0; // files not taken, links to folders not followed
};

// Asked of each folder below a root (named as FoundFile::path names files) before the walk
// enters it: true keeps the walk out of it, and nothing in it is found or counted.
using FolderSkipping = std::function<bool(const std::string& path)>;

// Walks the roots in order, handing the taken files to `sink` as they are found. A file
// reached through more than one root is found once, through the first.
WalkResult Walk(const std::vector<WalkRoot>& roots, const FileRunSink& sink,
                const FolderSkipping& skipFolder = {});

#endif
