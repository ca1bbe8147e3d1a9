#include "report/git/git_outputs.h"

#include <cassert>

namespace {

bool IsLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return !text.empty();
}

bool IsDecimal(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.empty() && text.size() <= 19;
}

unsigned long long DecimalValue(std::string_view digits) {
    assert(IsDecimal(digits));
    unsigned long long value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

// Takes the text up to `end` from `text`, and the end itself.
std::optional<std::string_view> TakeUntil(std::string_view& text, char end) {
    const std::size_t at = text.find(end);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view taken = text.substr(0, at);
    text.remove_prefix(at + 1);
    return taken;
}

} // namespace

std::optional<std::vector<TreeEntry>> ReadTreeListing(std::string_view text) {
    std::vector<TreeEntry> entries;
    // Each entry takes at least the mode, the type, an object and a name: a bound that spares
    // growing the list.
    entries.reserve(text.size() / 56);
    while (!text.empty()) {
        const std::optional<std::string_view> mode = TakeUntil(text, ' ');
        const std::optional<std::string_view> type = mode ? TakeUntil(text, ' ') : std::nullopt;
        const std::optional<std::string_view> object = type ? TakeUntil(text, '\t') : std::nullopt;
        const std::optional<std::string_view> path = object ? TakeUntil(text, '\0') : std::nullopt;
        if (!path || mode->size() != 6 || !IsDecimal(*mode) || type->empty() ||
            !IsLowerHex(*object) || path->empty())
            return std::nullopt;
        entries.push_back({std::string(*mode), std::string(*object), std::string(*path)});
    }
    return entries;
}

std::optional<std::vector<TreeChange>> ReadTreeChanges(std::string_view text) {
    std::vector<TreeChange> changes;
    while (!text.empty()) {
        if (text.front() != ':')
            return std::nullopt;
        text.remove_prefix(1);
        std::string_view fields[6]; // the modes, the objects, the status, the path
        for (std::size_t i = 0; i < 6; ++i) {
            const std::optional<std::string_view> field = TakeUntil(text, i < 4 ? ' ' : '\0');
            if (!field)
                return std::nullopt;
            fields[i] = *field;
        }
        const auto [modeBefore, modeAfter, objectBefore, objectAfter, status, path] = fields;
        if (path.empty())
            return std::nullopt;
        if (modeBefore.size() != 6 || !IsDecimal(modeBefore) || modeAfter.size() != 6 ||
            !IsDecimal(modeAfter) || !IsLowerHex(objectBefore) || !IsLowerHex(objectAfter) ||
            status.size() != 1 ||
            std::string_view("ADMT").find(status[0]) == std::string_view::npos)
            return std::nullopt;
        TreeChange change;
        change.status = status[0];
        change.after.path = std::string(path);
        if (change.status != 'D') {
            change.after.mode = std::string(modeAfter);
            change.after.object = std::string(objectAfter);
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

std::optional<std::vector<std::string>> ReadNameList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::optional<std::string_view> name = TakeUntil(text, '\0');
        if (!name || name->empty())
            return std::nullopt;
        names.emplace_back(*name);
    }
    return names;
}

std::optional<std::vector<BatchObject>> ReadBatchObjects(std::string_view text) {
    std::vector<BatchObject> objects;
    while (!text.empty()) {
        const std::optional<std::string_view> header = TakeUntil(text, '\n');
        if (!header)
            return std::nullopt;
        std::string_view rest = *header;
        const std::optional<std::string_view> object = TakeUntil(rest, ' ');
        if (!object || !IsLowerHex(*object))
            return std::nullopt;
        if (rest == "missing") {
            objects.push_back({std::string(*object), true, {}});
            continue;
        }
        const std::optional<std::string_view> type = TakeUntil(rest, ' ');
        if (!type || type->empty() || !IsDecimal(rest))
            return std::nullopt;
        const unsigned long long size = DecimalValue(rest);
        if (size >= text.size() || text[static_cast<std::size_t>(size)] != '\n')
            return std::nullopt;
        objects.push_back({std::string(*object), false,
                           std::string(text.substr(0, static_cast<std::size_t>(size)))});
        text.remove_prefix(static_cast<std::size_t>(size) + 1);
    }
    return objects;
}

std::optional<LfsPointer> ReadLfsPointer(std::string_view contents) {
    // Git LFS never writes a pointer longer than 1024 bytes.
    if (contents.size() > 1024)
        return std::nullopt;
    const std::optional<std::string_view> version = TakeUntil(contents, '\n');
    if (!version || *version != "version https://git-lfs.github.com/spec/v1")
        return std::nullopt;
    LfsPointer pointer;
    bool hasOid = false, hasSize = false;
    while (!contents.empty()) {
        const std::optional<std::string_view> line = TakeUntil(contents, '\n');
        if (!line)
            return std::nullopt;
        std::string_view value = *line;
        const std::optional<std::string_view> key = TakeUntil(value, ' ');
        if (!key)
            return std::nullopt;
        if (*key == "oid") {
            constexpr std::string_view kSha256 = "sha256:";
            if (value.substr(0, kSha256.size()) != kSha256)
                return std::nullopt;
            value.remove_prefix(kSha256.size());
            if (value.size() != 64 || !IsLowerHex(value))
                return std::nullopt;
            pointer.oid = std::string(value);
            hasOid = true;
        } else if (*key == "size") {
            if (!IsDecimal(value))
                return std::nullopt;
            pointer.size = DecimalValue(value);
            hasSize = true;
        }
    }
    if (!hasOid || !hasSize)
        return std::nullopt;
    return pointer;
}

std::string LfsObjectPath(const std::string& gitFolder, const LfsPointer& pointer) {
    assert(pointer.oid.size() == 64 && IsLowerHex(pointer.oid));
    std::string path = gitFolder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path + "lfs/objects/" + pointer.oid.substr(0, 2) + "/" + pointer.oid.substr(2, 2) + "/" +
           pointer.oid;
}
