#include "report/base/base_files.h"

#include "imagesize/byte_source.h"
#include "imagesize/read_image_size.h"
#include "report/git/git_command.h"
#include "report/paths/paths.h"
#include "report/text/utf8.h"
#include "report/walk/taken_extension.h"
#ifdef _WIN32
#include "report/text/wide_text.h"
#endif

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Objects asked of one `git cat-file --batch`: enough to spare starting git for each, few
// enough that their contents, held at once, stay small.
constexpr std::size_t kObjectsPerBatch = 64;

struct BlobToRead {
    const TreeEntry* entry;
    std::string key;
    std::string identity;
    const FileRow* now; // this run's row of the path, if any
};

// The size of the image the contents hold, read as the walk reads a file.
ImageFileResult ReadContents(const std::string& contents, const std::string& path) {
    const ByteView all{reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
    MemoryByteSource source(all);
    const ByteView head{all.data, std::min(all.size, kHeadBytes)};
#ifdef _WIN32
    const bool tga = NameSaysTga(Utf8ToWide(path));
#else
    const bool tga = NameSaysTga(path);
#endif
    return {ReadImageSize(head, source, tga), contents.size()};
}

ImageFileResult ReadLfsObject(const std::string& path) {
#ifdef _WIN32
    return ReadImageFile(Utf8ToWide(path));
#else
    return ReadImageFile(path);
#endif
}

} // namespace

BaseFiles ReadBaseFiles(const BaseListing& listing, const std::vector<KeyedRow>& rows,
                        const BaseFilesContext& context) {
    BaseFiles result;
    std::unordered_map<std::string_view, const FileRow*> rowOfKey;
    rowOfKey.reserve(rows.size());
    for (const KeyedRow& row : rows)
        rowOfKey.emplace(row.key, row.row);
    const auto differs = [&](const std::string& path) {
        return std::binary_search(listing.differing.begin(), listing.differing.end(), path);
    };

    std::unordered_map<std::string, BaselineFile> files; // by key
    std::vector<BlobToRead> toRead;
    std::vector<std::string> submodules; // keys of their folders
    for (const TreeEntry& entry : listing.entries) {
        const std::string key = NormalisedRelative(PathText(entry.path));
        if (entry.mode == "160000") {
            submodules.push_back(key + "/");
            continue;
        }
        const bool file = entry.mode == "100644" || entry.mode == "100755";
        const std::size_t slash = entry.path.rfind('/');
        const std::string_view name = std::string_view(entry.path).substr(slash + 1);
        if ((!file && entry.mode != "120000") || !HasTakenExtension(name))
            continue;
        std::string identity = Identity(entry.path, listing.top);
        if (!context.counted(identity, entry.path))
            continue;
        const auto now = rowOfKey.find(key);
        const FileRow* row = now == rowOfKey.end() ? nullptr : now->second;
        if (row != nullptr && row->WasRead() && !differs(entry.path)) {
            files.emplace(key, BaselineFile{key, row->kilobytes, KindName(row->kind), false});
        } else if (file) {
            toRead.push_back({&entry, key, std::move(identity), row});
        }
        // A link that changed, or that this run could not follow, is not compared.
    }
    // A submodule's files are its own repository's: taken as they are now.
    for (const KeyedRow& row : rows) {
        const bool inSubmodule =
            std::any_of(submodules.begin(), submodules.end(), [&](const std::string& folder) {
                return row.key.compare(0, folder.size(), folder) == 0;
            });
        if (inSubmodule && row.row->WasRead())
            files.emplace(
                row.key, BaselineFile{row.key, row.row->kilobytes, KindName(row.row->kind), false});
    }

    for (std::size_t first = 0; first < toRead.size(); first += kObjectsPerBatch) {
        const std::size_t end = std::min(toRead.size(), first + kObjectsPerBatch);
        std::string input;
        for (std::size_t i = first; i < end; ++i)
            input += toRead[i].entry->object + "\n";
        const GitAnswer answer = RunGit(listing.top, {"cat-file", "--batch"}, input);
        const std::optional<std::vector<BatchObject>> objects = ReadBatchObjects(answer.out);
        if (!answer.error.empty() || !objects || objects->size() != end - first) {
            result.error = "--base: git could not read the files of " + listing.commit.commit +
                           (answer.error.empty() ? "" : ": " + answer.error);
            return result;
        }
        for (std::size_t i = first; i < end; ++i) {
            const BlobToRead& blob = toRead[i];
            const BatchObject& object = (*objects)[i - first];
            const Kind kind = context.kindOf(blob.identity);
            const std::string shown =
                PathFrom(Identity(blob.key, listing.top), context.currentFolder);
            const auto unknown = [&](const std::string& why) {
                const bool read = blob.now != nullptr && blob.now->WasRead();
                files.emplace(blob.key, BaselineFile{blob.key, read ? blob.now->kilobytes : 0,
                                                     KindName(kind), true});
                result.warnings.push_back(shown + ": its size at " +
                                          BaseCommitText(listing.commit) + " is unknown: " + why);
            };
            if (object.missing) {
                unknown("git has not its contents (a partial clone: git fetch origin " +
                        listing.commit.ref + ")");
                continue;
            }
            ImageFileResult read;
            if (const std::optional<LfsPointer> pointer = ReadLfsPointer(object.contents)) {
                read = ReadLfsObject(LfsObjectPath(listing.gitFolder, *pointer));
                if (read.fileBytes == 0 && !read.image.ok) {
                    const std::string commit =
                        listing.commit.mergeBase ? listing.commit.commit : listing.commit.ref;
                    unknown("its Git LFS object is not in this clone (git lfs fetch origin " +
                            commit + ")");
                    continue;
                }
            } else {
                read = ReadContents(object.contents, blob.entry->path);
            }
            FoundFile found;
            found.path = blob.key;
            const FileRow row = RowOfFile(std::move(found), read, kind);
            // As in a report kept as a baseline, a file that was no image then is not in it.
            if (row.WasRead())
                files.emplace(blob.key,
                              BaselineFile{blob.key, row.kilobytes, KindName(kind), false});
        }
    }

    // The total is added up in the order of the report's rows, which this run's total is
    // added in: when nothing changed, the two are the same number.
    std::unordered_set<std::string_view> counted;
    for (const KeyedRow& row : rows) {
        const auto file = files.find(row.key);
        if (file != files.end() && counted.insert(file->first).second)
            result.baseline.totalKilobytes += file->second.kilobytes;
    }
    std::vector<std::string_view> rest;
    for (const auto& [key, file] : files) {
        if (counted.count(key) == 0)
            rest.push_back(key);
    }
    std::sort(rest.begin(), rest.end());
    for (const std::string_view key : rest)
        result.baseline.totalKilobytes += files.at(std::string(key)).kilobytes;
    result.baseline.files.reserve(files.size());
    for (auto& [key, file] : files)
        result.baseline.files.push_back(std::move(file));
    std::sort(result.baseline.files.begin(), result.baseline.files.end(),
              [](const BaselineFile& a, const BaselineFile& b) { return a.path < b.path; });
    result.baseline.relativePaths = true;
    return result;
}
