/*
 * Finds sets of files with identical bytes and reports how much each set wastes. Rows pass through
 * ever costlier filters: equal size, equal hash of the start, equal hash of the whole, and at last
 * a byte comparison, so a hash collision cannot put different files in one set. A file whose size
 * is unique is never opened. The two hash passes are shared out among threads, while the byte
 * comparison runs on the calling thread. A file that cannot be read becomes a warning and drops
 * out, and the search goes on.
 */
#include "report/run/duplicate_files.h"

#include "imagesize/read_image_size.h"

#ifdef _WIN32
#include "report/text/wide_text.h"
#endif

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// unique_ptr skips its deleter for a null pointer, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

OpenFile OpenForReading(const FileRow& row) {
#ifdef _WIN32
    // The wide call takes the path as UTF-16, so names outside the narrow code page open too.
    // Binary mode keeps line ends from being translated, which would change the bytes hashed and
    // compared.
    return OpenFile(_wfopen(Utf8ToWide(row.NamedPath()).c_str(), L"rb"));
#else
    return OpenFile(std::fopen(row.NamedPath().c_str(), "rb"));
#endif
}

// Falls back to fixed words because a failing fread need not set errno. Callers clear errno before
// opening, as successful calls leave an older value standing.
std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "read error";
}

// The hash of the file's first `most` bytes, or why they cannot be read.
std::optional<XXH64_hash_t> HashOf(const FileRow& row, std::uint64_t most, std::string& error) {
    errno = 0;
    const OpenFile file = OpenForReading(row);
    if (!file) {
        error = Reason();
        return std::nullopt;
    }
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    std::vector<char> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, most)));
    for (std::uint64_t left = most; left > 0;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), left));
        const std::size_t got = std::fread(chunk.data(), 1, wanted, file.get());
        XXH3_64bits_update(&state, chunk.data(), got);
        // A short count means the end of the file or an error; ferror below tells them apart. A
        // file shorter than `most` is thus hashed as far as it goes.
        if (got < wanted)
            break;
        left -= got;
    }
    if (std::ferror(file.get())) {
        error = Reason();
        return std::nullopt;
    }
    return XXH3_64bits_digest(&state);
}

enum class Comparison { kSame, kDifferent, kFailed };

// Sets error and failed only with kFailed; failed then points to whichever of the two rows could
// not be read.
Comparison CompareBytes(const FileRow& a, const FileRow& b, std::string& error,
                        const FileRow*& failed) {
    errno = 0;
    const OpenFile first = OpenForReading(a);
    // The second file is opened only after the first succeeded, so errno and failed both refer to
    // the same file.
    const OpenFile second = first ? OpenForReading(b) : OpenFile();
    if (!first || !second) {
        error = Reason();
        failed = first ? &b : &a;
        return Comparison::kFailed;
    }
    std::vector<char> left(kChunkBytes), right(kChunkBytes);
    for (;;) {
        const std::size_t gotLeft = std::fread(left.data(), 1, left.size(), first.get());
        const std::size_t gotRight = std::fread(right.data(), 1, right.size(), second.get());
        // Errors are checked before the counts, since a read cut short by one would otherwise pass
        // for a difference or for the end.
        for (const auto& [file, row] : {std::pair(first.get(), &a), std::pair(second.get(), &b)}) {
            if (std::ferror(file)) {
                error = Reason();
                failed = row;
                return Comparison::kFailed;
            }
        }
        if (gotLeft != gotRight || std::memcmp(left.data(), right.data(), gotLeft) != 0)
            return Comparison::kDifferent;
        // Both counts are equal here, so a short one means both files ended together. Files of
        // exactly 64 KiB take a second round, which reads 0 bytes from each.
        if (gotLeft < left.size())
            return Comparison::kSame;
    }
}

void Warn(const FileRow& row, const std::string& error, std::vector<std::string>& warnings) {
    warnings.push_back("cannot read " + row.path + " to look for duplicates: " + error);
}

// Splits files of one hash into sets of identical bytes; the first of each set is compared
// with the others.
void SplitByBytes(std::vector<const FileRow*> files, std::vector<DuplicateGroup>& groups,
                  std::vector<std::string>& warnings) {
    // Each round takes at least the first file out of the list, so the loop ends.
    while (files.size() > 1) {
        const FileRow* first = files.front();
        std::vector<const FileRow*> same{first};
        std::vector<const FileRow*> rest;
        bool firstFailed = false;
        for (std::size_t i = 1; i < files.size() && !firstFailed; ++i) {
            std::string error;
            const FileRow* failed = nullptr;
            switch (CompareBytes(*first, *files[i], error, failed)) {
            case Comparison::kSame:
                same.push_back(files[i]);
                break;
            case Comparison::kDifferent:
                rest.push_back(files[i]);
                break;
            case Comparison::kFailed:
                Warn(*failed, error, warnings);
                if (failed == first) {
                    // The others are compared among themselves without it.
                    firstFailed = true;
                    rest.insert(rest.end(), files.begin() + static_cast<std::ptrdiff_t>(i),
                                files.end());
                    // Files already found equal to the first must be grouped again without it.
                    // With A, B, C, D, where B equals A, C differs and A fails at D, rest becomes
                    // C, D, B.
                    rest.insert(rest.end(), same.begin() + 1, same.end());
                    same.clear();
                }
                break;
            }
        }
        if (same.size() > 1) {
            DuplicateGroup group;
            // The copy of the largest estimate is the one kept; the others are the waste.
            const FileRow* kept =
                *std::max_element(same.begin(), same.end(), [](const FileRow* a, const FileRow* b) {
                    return a->kilobytes < b->kilobytes;
                });
            group.kilobytesEach = kept->kilobytes;
            // With estimates of 10, 12 and 10, the 12 is kept and 20 is added to the waste.
            for (const FileRow* row : same) {
                group.paths.push_back(row->path);
                if (row != kept)
                    group.kilobytesWasted += row->kilobytes;
            }
            std::sort(group.paths.begin(), group.paths.end());
            groups.push_back(std::move(group));
        }
        files = std::move(rest);
    }
}

} // namespace

// XXH3 gives the same value in one call as in the piecewise form HashOf uses, so a start hashed
// from memory can be matched with one hashed from a file.
std::uint64_t HashOfStart(const std::uint8_t* bytes, std::size_t size) {
    return XXH3_64bits(bytes, size);
}

std::vector<DuplicateGroup> FindDuplicates(const std::vector<FileRow>& rows, unsigned threads,
                                           std::vector<std::string>& warnings) {
    // The lists hold pointers into rows, which must stay unchanged until the search returns.
    std::map<std::uint64_t, std::vector<const FileRow*>> bySize;
    for (const FileRow& row : rows) {
        if (row.WasRead() && row.fileBytes > 0)
            bySize[row.fileBytes].push_back(&row);
    }
    std::vector<const FileRow*> candidates;
    for (const auto& [bytes, files] : bySize) {
        if (files.size() > 1)
            candidates.insert(candidates.end(), files.begin(), files.end());
    }

    // Files of one size and start, then of one size and hash; each pass over them on the
    // threads.
    const unsigned threadCount = std::max(threads, 1u);
    // Hashes the starts or the whole files and groups them by size and hash. A headHash already
    // present saves opening the file in the first pass.
    const auto hashed = [&](const std::vector<const FileRow*>& files, bool whole) {
        std::vector<std::optional<XXH64_hash_t>> hashes(files.size());
        std::vector<std::string> errors(files.size());
        // Hands each index to one thread, which writes only that index's slots, so the vectors
        // need no lock. Warnings are added after the joins, in file order.
        std::atomic<std::size_t> next{0};
        const auto hashSome = [&] {
            for (std::size_t i = next++; i < files.size(); i = next++)
                hashes[i] =
                    !whole && files[i]->headHash
                        ? files[i]->headHash
                        : HashOf(*files[i], whole ? files[i]->fileBytes : kHeadBytes, errors[i]);
        };
        std::vector<std::thread> workers;
        // The calling thread works too, hence the minus one: 8 threads and 5 files give min(7, 2)
        // = 2 workers besides it.
        const std::size_t workerCount = std::min<std::size_t>(threadCount - 1, files.size() / 2);
        for (std::size_t i = 0; i < workerCount; ++i)
            workers.emplace_back(hashSome);
        hashSome();
        for (std::thread& worker : workers)
            worker.join();
        std::map<std::pair<std::uint64_t, XXH64_hash_t>, std::vector<const FileRow*>> byHash;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (hashes[i])
                byHash[{files[i]->fileBytes, *hashes[i]}].push_back(files[i]);
            else
                Warn(*files[i], errors[i], warnings);
        }
        return byHash;
    };
    std::vector<const FileRow*> whole;
    std::vector<std::vector<const FileRow*>> sameHash;
    for (auto& [key, files] : hashed(candidates, false)) {
        if (files.size() < 2)
            continue;
        // For a file this small the start was the whole file, so a second hash would tell nothing
        // new.
        if (key.first <= kHeadBytes)
            sameHash.push_back(std::move(files));
        else
            whole.insert(whole.end(), files.begin(), files.end());
    }
    for (auto& [key, files] : hashed(whole, true))
        sameHash.push_back(std::move(files));

    std::vector<DuplicateGroup> groups;
    for (std::vector<const FileRow*>& files : sameHash) {
        if (files.size() > 1)
            SplitByBytes(std::move(files), groups, warnings);
    }
    // Largest waste first; equal waste is ordered by first path, which the sorting in SplitByBytes
    // has made the smallest of its group.
    std::sort(groups.begin(), groups.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
        if (a.kilobytesWasted != b.kilobytesWasted)
            return a.kilobytesWasted > b.kilobytesWasted;
        return a.paths.front() < b.paths.front();
    });
    return groups;
}
