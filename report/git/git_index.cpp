#include "report/git/git_index.h"

#include "imagesize/formats/byte_order.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace {

ByteView BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// git writes its index's integers big-endian.
std::uint32_t Big32(std::string_view bytes, std::size_t at) {
    return ReadU32Be(BytesOf(bytes), at);
}

std::uint16_t Big16(std::string_view bytes, std::size_t at) {
    return ReadU16Be(BytesOf(bytes), at);
}

// git names an object by its bytes in lower-case hex, the high digit first.
constexpr char kHexDigits[] = "0123456789abcdef";

char HighDigit(unsigned char byte) {
    return kHexDigits[byte >> 4];
}

char LowDigit(unsigned char byte) {
    return kHexDigits[byte & 15];
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += HighDigit(byte);
        hex += LowDigit(byte);
    }
    return hex;
}

// Version 4's offset: big-endian groups of 7 bits, each but the last with its top bit set,
// one added at each continuation.
std::optional<std::size_t> ReadOffset(std::string_view bytes, std::size_t& at) {
    std::size_t value = 0;
    for (int groups = 0; groups < 9 && at < bytes.size(); ++groups) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return value;
        ++value;
    }
    return std::nullopt;
}

// The cache of trees' first record, the whole index's: an empty name, the number of
// entries it covers (negative when out of date), the number of its subtrees, then the tree.
// Trusted only when it covers every entry and each is one a tree would hold.
std::string RootTree(std::string_view record, std::size_t objectBytes,
                     const std::vector<IndexEntry>& entries) {
    if (record.empty() || record[0] != '\0')
        return {};
    const std::size_t space = record.find(' ');
    const std::size_t end = record.find('\n');
    if (space == std::string_view::npos || end == std::string_view::npos || space > end ||
        record.size() - end - 1 < objectBytes)
        return {};
    const std::string_view covered = record.substr(1, space - 1);
    const bool all = std::all_of(entries.begin(), entries.end(),
                                 [](const IndexEntry& entry) { return entry.inTree; });
    if (!all || covered != std::to_string(entries.size()))
        return {};
    return Hex(record.substr(end + 1, objectBytes));
}

constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kStatBytes = 40; // ten 32-bit fields
constexpr std::uint16_t kAssumeValid = 0x8000;
constexpr std::uint16_t kExtended = 0x4000;
constexpr std::uint16_t kStageMask = 0x3000;
constexpr std::uint16_t kNameMask = 0x0FFF;
constexpr std::uint16_t kSkipWorktree = 0x4000;
constexpr std::uint16_t kIntentToAdd = 0x2000;

} // namespace

std::optional<GitIndex> ReadGitIndex(std::string_view bytes, std::size_t objectBytes) {
    assert(objectBytes == 20 || objectBytes == 32);
    if (bytes.size() < kHeaderBytes || bytes.substr(0, 4) != "DIRC")
        return std::nullopt;
    const std::uint32_t version = Big32(bytes, 4);
    const std::uint32_t count = Big32(bytes, 8);
    if (version < 2 || version > 4)
        return std::nullopt;
    GitIndex index;
    index.objectBytes = objectBytes;
    std::vector<IndexEntry>& entries = index.entries;
    // The paths take less room than the index holding them.
    index.paths.reserve(bytes.size());
    entries.reserve(std::min<std::size_t>(count, bytes.size() / (kStatBytes + objectBytes)));
    std::size_t at = kHeaderBytes;
    std::string previous; // version 4's paths are told from the one before
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t start = at;
        if (bytes.size() - at < kStatBytes + objectBytes + 2)
            return std::nullopt;
        IndexEntry entry;
        entry.stat.ctimeSeconds = Big32(bytes, at);
        entry.stat.ctimeNanoseconds = Big32(bytes, at + 4);
        entry.stat.mtimeSeconds = Big32(bytes, at + 8);
        entry.stat.mtimeNanoseconds = Big32(bytes, at + 12);
        entry.stat.inode = Big32(bytes, at + 20);
        entry.mode = Big32(bytes, at + 24);
        entry.stat.uid = Big32(bytes, at + 28);
        entry.stat.gid = Big32(bytes, at + 32);
        entry.stat.size = Big32(bytes, at + 36);
        at += kStatBytes;
        for (std::size_t b = 0; b < objectBytes; ++b)
            entry.object[b] = static_cast<unsigned char>(bytes[at + b]);
        at += objectBytes;
        const std::uint16_t flags = Big16(bytes, at);
        at += 2;
        std::uint16_t extended = 0;
        if ((flags & kExtended) != 0) {
            if (version < 3 || bytes.size() - at < 2)
                return std::nullopt;
            extended = Big16(bytes, at);
            at += 2;
        }
        entry.plain = (flags & (kAssumeValid | kStageMask)) == 0 &&
                      (extended & (kSkipWorktree | kIntentToAdd)) == 0;
        entry.inTree = (flags & kStageMask) == 0 && (extended & kIntentToAdd) == 0;
        std::string_view path;
        if (version == 4) {
            const std::optional<std::size_t> drop = ReadOffset(bytes, at);
            const std::size_t end = bytes.find('\0', at);
            if (!drop || *drop > previous.size() || end == std::string_view::npos)
                return std::nullopt;
            previous.resize(previous.size() - *drop);
            previous.append(bytes.substr(at, end - at));
            path = previous;
            at = end + 1;
        } else {
            const std::size_t end = bytes.find('\0', at);
            if (end == std::string_view::npos)
                return std::nullopt;
            path = bytes.substr(at, end - at);
            const std::size_t length = flags & kNameMask;
            if (length < kNameMask && length != path.size())
                return std::nullopt;
            // One to eight NULs end the entry at a multiple of eight bytes from its start.
            at = start + ((end - start) / 8 + 1) * 8;
            if (at > bytes.size())
                return std::nullopt;
        }
        if (path.empty() || index.paths.size() + path.size() > UINT32_MAX)
            return std::nullopt;
        entry.pathAt = static_cast<std::uint32_t>(index.paths.size());
        entry.pathSize = static_cast<std::uint32_t>(path.size());
        index.paths.append(path);
        entries.push_back(entry);
    }
    // The extensions: a split index ("link") holds only changes to a shared one, and a sparse
    // index ("sdir") may hold folders in place of their files.
    // The index ends with its checksum, of the object format's size.
    while (bytes.size() >= at + 8 + objectBytes) {
        const std::string_view signature = bytes.substr(at, 4);
        const std::uint32_t size = Big32(bytes, at + 4);
        if (signature == "link" || signature == "sdir")
            return std::nullopt;
        if (size > bytes.size() - at - 8)
            return std::nullopt;
        if (signature == "TREE")
            index.tree = RootTree(bytes.substr(at + 8, size), objectBytes, entries);
        at += 8 + size;
    }
    return index;
}

std::string_view GitIndex::ObjectOf(const IndexEntry& entry, std::string& room) const {
    room.resize(objectBytes * 2);
    for (std::size_t i = 0; i < objectBytes; ++i) {
        room[2 * i] = HighDigit(entry.object[i]);
        room[2 * i + 1] = LowDigit(entry.object[i]);
    }
    return room;
}

bool GitIndex::HasObject(const IndexEntry& entry, std::string_view hex) const {
    if (hex.size() != objectBytes * 2)
        return false;
    for (std::size_t i = 0; i < objectBytes; ++i) {
        if (hex[2 * i] != HighDigit(entry.object[i]) || hex[2 * i + 1] != LowDigit(entry.object[i]))
            return false;
    }
    return true;
}
