#include "report/base/base_files.h"

#include "report/base/ordered_lookup.h"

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

namespace {

// Objects asked of one `git cat-file --batch`: enough to spare starting git for each, few
// enough that their contents, held at once, stay small.
constexpr std::size_t kObjectsPerBatch = 64;

struct BlobToRead {
    std::string object;
    std::string path; // below the work tree's top
    std::size_t at;   // its place among the baseline's files, kept for it
    std::size_t row;  // the index of this run's row of the path, if any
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
    ImageFileResult result;
    result.image = ReadImageSize(head, source, tga);
    result.fileBytes = contents.size();
    return result;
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
    constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
    // This run's rows in the order of their keys, which is git's order of the commit's paths:
    // one pass pairs them.
    std::vector<std::size_t> byKey(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        byKey[i] = i;
    const auto keyOf = [&](std::size_t i) -> const std::string& { return rows[i].key; };
    if (!std::is_sorted(byKey.begin(), byKey.end(),
                        [&](std::size_t a, std::size_t b) { return keyOf(a) < keyOf(b); }))
        std::sort(byKey.begin(), byKey.end(),
                  [&](std::size_t a, std::size_t b) { return keyOf(a) < keyOf(b); });
    OrderedLookup rowOfKey(byKey, keyOf);
    CommittedCheck committed(listing);

    // Each file of the baseline, in git's order, and the index of this run's row of it
    // (kNoRow: none), in whose order the total is added up. A file read from git has its
    // place kept, so that the files stay in path order; kDropped marks one that was no image.
    constexpr std::size_t kDropped = kNoRow - 1;
    std::vector<BaselineFile> files;
    std::vector<std::size_t> rowOf;
    const std::size_t expected =
        listing.listedFromIndex ? listing.index->entries.size() : listing.entries.size();
    files.reserve(expected);
    rowOf.reserve(expected);
    const auto add = [&](BaselineFile file, std::size_t row) {
        files.push_back(std::move(file));
        rowOf.push_back(row);
        return files.size() - 1;
    };
    std::vector<BlobToRead> toRead;
    std::vector<std::string> submodules; // keys of their folders
    ForEachCommittedFile(listing, [&](const CommittedFile& entry) {
        // git's paths are relative and normalised already; a name that is no UTF-8, or that
        // holds a backslash, is made what the report's own paths are made.
        std::string key = PathText(std::string(entry.path));
        if (key.find('\\') != std::string::npos)
            key = NormalisedRelative(key);
        if (entry.mode == "160000") {
            submodules.push_back(key + "/");
            return;
        }
        const bool file = entry.mode == "100644" || entry.mode == "100755";
        const std::size_t slash = entry.path.rfind('/');
        const std::string_view name = entry.path.substr(slash + 1);
        if ((!file && entry.mode != "120000") || !HasTakenExtension(name))
            return;
        const std::size_t found = rowOfKey.Find(key);
        const std::size_t index = found == byKey.size() ? kNoRow : byKey[found];
        const FileRow* row = index == kNoRow ? nullptr : rows[index].row;
        // A file this run has a row of was counted by it; only the others are asked.
        if (row == nullptr && !context.counted(std::string(entry.path)))
            return;
        if (row != nullptr && row->WasRead() &&
            committed.Same(entry.path, entry.object, !file, row->stamp, row->fileBytes)) {
            add(BaselineFile{std::move(key), row->kilobytes, KindName(row->kind), false}, index);
        } else if (file) {
            toRead.push_back({std::string(entry.object), std::string(entry.path),
                              add(BaselineFile{std::move(key), 0, {}, false}, index), index});
        }
        // A link that changed, or that this run could not follow, is not compared.
    });
    // A submodule's files are its own repository's: taken as they are now.
    if (!submodules.empty()) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const KeyedRow& row = rows[i];
            const bool inSubmodule =
                std::any_of(submodules.begin(), submodules.end(), [&](const std::string& folder) {
                    return row.key.compare(0, folder.size(), folder) == 0;
                });
            if (inSubmodule && row.row->WasRead())
                add(BaselineFile{row.key, row.row->kilobytes, KindName(row.row->kind), false}, i);
        }
    }

    for (std::size_t first = 0; first < toRead.size(); first += kObjectsPerBatch) {
        const std::size_t end = std::min(toRead.size(), first + kObjectsPerBatch);
        std::string input;
        for (std::size_t i = first; i < end; ++i)
            input += toRead[i].object + "\n";
        const GitAnswer answer = first == 0 && context.objectReader != nullptr
                                     ? context.objectReader->Finish(input)
                                     : RunGit(listing.top, {"cat-file", "--batch"}, input);
        const std::optional<std::vector<BatchObject>> objects = ReadBatchObjects(answer.out);
        if (!answer.error.empty() || !objects || objects->size() != end - first) {
            result.error = "--base: git could not read the files of " + listing.commit.commit +
                           (answer.error.empty() ? "" : ": " + answer.error);
            return result;
        }
        for (std::size_t i = first; i < end; ++i) {
            const BlobToRead& blob = toRead[i];
            const BatchObject& object = (*objects)[i - first];
            const Kind kind = context.kindOf(blob.path);
            const FileRow* now = blob.row == kNoRow ? nullptr : rows[blob.row].row;
            BaselineFile& then = files[blob.at];
            then.kind = KindName(kind);
            const auto unknown = [&](const std::string& why) {
                const bool read = now != nullptr && now->WasRead();
                then.kilobytes = read ? now->kilobytes : 0;
                then.unknown = true;
                result.warnings.push_back(
                    PathFrom(Identity(then.path, listing.top), context.currentFolder) +
                    ": its size at " + BaseCommitText(listing.commit) + " is unknown: " + why);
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
                    // The merge-base's objects, which REF's own may not hold.
                    const std::string commit =
                        listing.commit.mergeBase ? listing.commit.commit : listing.commit.ref;
                    unknown("its Git LFS object is not in this clone (git lfs fetch origin " +
                            commit + ")");
                    continue;
                }
            } else {
                read = ReadContents(object.contents, blob.path);
            }
            FoundFile found;
            found.path = then.path;
            FileRow row = RowOfFile(std::move(found), read, kind);
            if (context.profile != nullptr && row.WasRead() &&
                ProfileCaps(*context.profile, Identity(blob.path, listing.top)))
                CapRow(row, context.profile->maxSide);
            // As in a report kept as a baseline, a file that was no image then is not in it.
            if (row.WasRead())
                then.kilobytes = row.kilobytes;
            else
                rowOf[blob.at] = kDropped;
        }
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (rowOf[i] == kDropped)
            continue;
        if (kept != i) {
            files[kept] = std::move(files[i]);
            rowOf[kept] = rowOf[i];
        }
        ++kept;
    }
    files.resize(kept);
    rowOf.resize(kept);

    // The total is added up in the order of the report's rows, which this run's total is
    // added in: when nothing changed, the two are the same number. The files no row has
    // follow in path order. Both orders mostly hold already, which is cheaper to tell than
    // to sort.
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto inTotalOrder = [&](std::size_t a, std::size_t b) {
        return rowOf[a] != rowOf[b] ? rowOf[a] < rowOf[b] : files[a].path < files[b].path;
    };
    if (!std::is_sorted(order.begin(), order.end(), inTotalOrder))
        std::sort(order.begin(), order.end(), inTotalOrder);
    for (const std::size_t i : order)
        result.baseline.totalKilobytes += files[i].kilobytes;
    const auto byPath = [](const BaselineFile& a, const BaselineFile& b) {
        return a.path < b.path;
    };
    if (!std::is_sorted(files.begin(), files.end(), byPath))
        std::sort(files.begin(), files.end(), byPath);
    result.baseline.files = std::move(files);
    result.baseline.relativePaths = true;
    return result;
}
