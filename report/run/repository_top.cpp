#include "report/run/repository_top.h"

#include "report/console/console.h"
#include "report/output/output_file.h"
#include "report/paths/paths.h"

std::string RepositoryTop(const std::string& currentFolder, const Config* config) {
    for (const char* name : {"GITHUB_WORKSPACE", "CI_PROJECT_DIR", "BUILD_SOURCESDIRECTORY"}) {
        const std::optional<std::string> workspace = EnvironmentValue(name);
        if (workspace && !workspace->empty())
            return Identity(*workspace, currentFolder);
    }
    // git itself is not run: it may be missing, and it is slow to start on Windows.
    for (std::string folder = currentFolder;; folder = ParentFolder(folder)) {
        const std::string git = folder.back() == '/' ? folder + ".git" : folder + "/.git";
        if (!ReadWholeFile(git).missing)
            return folder;
        if (ParentFolder(folder) == folder)
            break;
    }
    return config != nullptr ? config->folder : currentFolder;
}
