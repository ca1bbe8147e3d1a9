#include "report/rows/file_row.h"

#include "estimate/memory_estimate.h"
#include "report/text/utf8.h"

namespace {

bool IsPowerOfTwo(std::uint64_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

bool HasPowerOfTwoSides(const ImageInfo& info) {
    return IsPowerOfTwo(info.width) && IsPowerOfTwo(info.height);
}

Kind KindOfFile(std::string_view identity, const RuleSet& rules, Kind defaultKind) {
    const Rule* rule = rules.RuleFor(identity);
    return rule != nullptr ? rule->kind : defaultKind;
}

FileRow RowOfFile(FoundFile&& file, const ImageFileResult& read, Kind kind) {
    FileRow row;
    row.fileBytes = read.fileBytes;
    row.stamp = read.stamp;
    if (read.image.ok) {
        row.info = read.image.info;
        row.kind = kind;
        row.kilobytes =
            EstimateKilobytes(static_cast<double>(row.info.width),
                              static_cast<double>(row.info.height), KindFactor(row.kind));
        FormatResultText(row.kilobytes, row.shown);
    } else {
        row.error = read.image.error.empty() ? "unreadable" : read.image.error;
    }
    std::string text = PathText(file.path);
    if (text != file.path)
        row.nativePath = std::move(file.path);
    row.path = std::move(text);
    return row;
}

FileRow UnreadableRow(const UnreadablePath& path) {
    FileRow row;
    row.path = PathText(path.path);
    row.error = path.error;
    return row;
}

namespace {

// Calls note(text) for each note of the image, in their order.
template <typename Note> void EachNote(const ImageInfo& info, Note note) {
    if (!HasPowerOfTwoSides(info))
        note("non-power-of-two");
    const ContainerFacts& facts = info.facts;
    if (facts.mipLevels > 1)
        note("mip-levels=" + std::to_string(facts.mipLevels));
    if (facts.faces == 6)
        note("cube-map");
    else if (facts.faces > 1)
        note("faces=" + std::to_string(facts.faces));
    if (facts.arrayLayers > 1)
        note("array-layers=" + std::to_string(facts.arrayLayers));
    if (facts.depth > 1)
        note("depth=" + std::to_string(facts.depth));
    if (facts.pages > 1)
        note("pages=" + std::to_string(facts.pages));
    if (facts.entries > 1)
        note("entries=" + std::to_string(facts.entries));
    if (facts.chainBrokenAfter != 0)
        note("page-chain-broken-after=" + std::to_string(facts.chainBrokenAfter));
}

} // namespace

std::vector<std::string> NotesOf(const ImageInfo& info) {
    std::vector<std::string> notes;
    EachNote(info, [&](std::string note) { notes.push_back(std::move(note)); });
    return notes;
}

void AppendNotes(const ImageInfo& info, std::string_view separator, std::string& into) {
    const std::size_t start = into.size();
    EachNote(info, [&](std::string_view note) {
        if (into.size() != start)
            into += separator;
        into += note;
    });
}

namespace {

std::string CappedNote(const CappedFrom& from) {
    return "capped from " + std::to_string(from.width) + "x" + std::to_string(from.height);
}

} // namespace

std::vector<std::string> NotesOf(const FileRow& row) {
    std::vector<std::string> notes;
    if (row.cappedFrom)
        notes.push_back(CappedNote(*row.cappedFrom));
    EachNote(row.info, [&](std::string note) { notes.push_back(std::move(note)); });
    return notes;
}

void AppendNotes(const FileRow& row, std::string_view separator, std::string& into) {
    const std::size_t start = into.size();
    AppendNotes(row.info, separator, into);
    if (row.cappedFrom) {
        std::string note = CappedNote(*row.cappedFrom);
        if (into.size() != start)
            note += separator;
        into.insert(start, note);
    }
}
