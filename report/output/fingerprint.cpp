#include "report/output/fingerprint.h"

#include <cstdint>
#include <set>

namespace {

// FNV-1a: short, and stable on every platform.
std::string Hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    return hex;
}

std::string Identity(const Finding& finding) {
    std::string identity = RuleId(finding.rule);
    if (finding.check != nullptr)
        identity += "\n" + finding.check->name + "\n" + finding.sourceFile;
    if (!finding.path.empty())
        identity += "\n" + finding.path;
    return identity;
}

} // namespace

std::vector<std::string> UniqueFingerprints(const std::vector<Finding>& findings) {
    std::vector<std::string> fingerprints;
    std::set<std::string> taken;
    for (const Finding& finding : findings) {
        const std::string identity = Identity(finding);
        std::string fingerprint = Hash(identity);
        for (unsigned rank = 2; !taken.insert(fingerprint).second; ++rank)
            fingerprint = Hash(identity + "\n#" + std::to_string(rank));
        fingerprints.push_back(fingerprint);
    }
    return fingerprints;
}
