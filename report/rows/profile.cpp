#include "report/rows/profile.h"

#include "estimate/memory_estimate.h"
#include "report/paths/paths.h"
#include "report/rows/capped_size.h"

Profile::Profile() : path(*Pattern::Compile("**").pattern) {}

bool ProfileCaps(const Profile& profile, std::string_view identity) {
    const std::optional<std::string> below = RelativePath(identity, profile.folder);
    return below && !below->empty() && profile.path.Matches(*below);
}

const Profile* ProfileNamed(const std::vector<Profile>& profiles, std::string_view name) {
    for (const Profile& profile : profiles) {
        if (profile.name == name)
            return &profile;
    }
    return nullptr;
}

void UncapRow(FileRow& row) {
    if (!row.cappedFrom)
        return;
    row.info.width = row.cappedFrom->width;
    row.info.height = row.cappedFrom->height;
    row.kilobytes = row.cappedFrom->kilobytes;
    FormatResultText(row.kilobytes, row.shown);
    row.cappedFrom.reset();
}

void CapRow(FileRow& row, std::uint64_t maxSide) {
    UncapRow(row);
    if (!row.WasRead())
        return;
    const PixelSize capped = CappedSize({row.info.width, row.info.height}, maxSide);
    if (capped.width == row.info.width && capped.height == row.info.height)
        return;
    row.cappedFrom = CappedFrom{row.info.width, row.info.height, row.kilobytes};
    row.info.width = capped.width;
    row.info.height = capped.height;
    row.kilobytes = EstimateKilobytes(static_cast<double>(capped.width),
                                      static_cast<double>(capped.height), KindFactor(row.kind));
    FormatResultText(row.kilobytes, row.shown);
}

void ApplyProfile(std::vector<FileRow>& rows, const Profile* profile,
                  std::string_view currentFolder) {
    for (FileRow& row : rows) {
        if (profile != nullptr && row.WasRead() &&
            ProfileCaps(*profile, Identity(row.NamedPath(), currentFolder)))
            CapRow(row, profile->maxSide);
        else
            UncapRow(row);
    }
}
