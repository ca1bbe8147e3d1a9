#ifndef TOLVANE_REPORT_FILE_ROW_H
#define TOLVANE_REPORT_FILE_ROW_H

// One line of the report: a file that was read, with its estimate, or a file or folder
// that could not be read, with the reason.

#include "estimate/number_text.h"
#include "imagesize/image_file.h"
#include "imagesize/image_info.h"
#include "report/rows/kind.h"
#include "report/rows/rules.h"
#include "report/walk/walk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a row capped by a profile was, as the file is.
struct CappedFrom {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    double kilobytes = 0;
};

struct FileRow {
    std::string path; // as reported, in UTF-8 (PathText)
    // The path as the system names it when `path` differs from it (a byte that is no UTF-8,
    // escaped); empty otherwise. Budgets, like rules, compare this name.
    std::string nativePath;
    std::string error; // empty for an image that was read
    ImageInfo info;
    std::uint64_t fileBytes = 0;
    FileStamp stamp; // read only for a comparison with a commit (POSIX)
    // The hash of its first min(size, kHeadBytes) bytes, read only to look for duplicates.
    std::optional<std::uint64_t> headHash;
    Kind kind = Kind::kTexture;
    double kilobytes = 0;
    char shown[kResultTextBufferSize] = {}; // the calculator's text of the kilobytes
    std::optional<CappedFrom> cappedFrom;   // a profile capped it (profile.h)

    bool WasRead() const { return error.empty(); }
    const std::string& NamedPath() const { return nativePath.empty() ? path : nativePath; }
};

// The kind of the file of that identity: the first rule's that matches it, else the
// default kind.
Kind KindOfFile(std::string_view identity, const RuleSet& rules, Kind defaultKind);

// The row of a file read: its estimate as the calculator makes it for its kind. The file's
// path moves into the row.
FileRow RowOfFile(FoundFile&& file, const ImageFileResult& read, Kind kind);

FileRow UnreadableRow(const UnreadablePath& path);

// Whether both sides are powers of two (1 is one: 2 to the power 0).
bool HasPowerOfTwoSides(const ImageInfo& info);

// The notes of a row: "non-power-of-two", then what a texture container states
// ("mip-levels=10", "cube-map", "array-layers=4", "depth=16"), then the number of pages
// or icon entries of a file that holds several images ("pages=3", "entries=5"), then the
// page after which a TIFF's chain of pages breaks ("page-chain-broken-after=3").
std::vector<std::string> NotesOf(const ImageInfo& info);

// The same notes appended to `into` with the separator between them, without a string
// for each.
void AppendNotes(const ImageInfo& info, std::string_view separator, std::string& into);

// The notes of a row a profile capped start with "capped from 4096x2048".
std::vector<std::string> NotesOf(const FileRow& row);
void AppendNotes(const FileRow& row, std::string_view separator, std::string& into);

#endif
