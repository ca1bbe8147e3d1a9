#include "report/rows/what_if.h"

#include "estimate/memory_estimate.h"
#include "report/paths/paths.h"
#include "report/rows/capped_size.h"

#include <algorithm>
#include <map>

std::string WhatIfFolderOf(const std::string& path) {
    std::size_t end = path.size();
    while (end > 0 && !IsPathSeparator(path[end - 1]))
        --end;
    // The separators between the folder and the name go, unless they are all it has ("/a").
    std::size_t folderEnd = end;
    while (folderEnd > 1 && IsPathSeparator(path[folderEnd - 1]))
        --folderEnd;
    if (end == 0)
        return ".";
    return WithSlashes(std::string_view(path).substr(0, folderEnd));
}

WhatIf WhatIfMaxSide(const std::vector<FileRow>& rows, std::uint64_t maxSide) {
    WhatIf whatIf;
    whatIf.maxSide = maxSide;
    std::map<std::string, WhatIfFigures> byFolder;
    for (const FileRow& row : rows) {
        if (!row.WasRead())
            continue;
        const PixelSize capped = CappedSize({row.info.width, row.info.height}, maxSide);
        const double cappedKilobytes =
            EstimateKilobytes(static_cast<double>(capped.width), static_cast<double>(capped.height),
                              KindFactor(row.kind));
        WhatIfFigures& folder = byFolder[WhatIfFolderOf(row.path)];
        folder.kilobytes += row.kilobytes;
        folder.cappedKilobytes += cappedKilobytes;
        whatIf.total.kilobytes += row.kilobytes;
        whatIf.total.cappedKilobytes += cappedKilobytes;
    }
    for (auto& [path, figures] : byFolder)
        whatIf.folders.push_back({path, figures});
    std::stable_sort(whatIf.folders.begin(), whatIf.folders.end(),
                     [](const WhatIfFolder& a, const WhatIfFolder& b) {
                         return a.figures.Saving() > b.figures.Saving();
                     });
    return whatIf;
}
