#include "report/output/ci_paths.h"

#include "report/paths/paths.h"

std::string CiPath(const ReportData& data, std::string_view path) {
    if (data.repositoryTop.empty() || path.empty())
        return WithSlashes(path);
    return WithSlashes(PathFrom(Identity(path, data.currentFolder), data.repositoryTop));
}
