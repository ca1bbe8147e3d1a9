/*
 * Collects the paths of the regular files below a folder, in the order readdir gives them, so
 * callers that need a fixed order must sort.
 */
#include "file_list.h"

#include <cstring>
#include <dirent.h>

namespace {

void ListInto(const std::string& folder, std::vector<std::string>& files) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    // Subfolders wait until this directory is closed, so only one is open at a time, however deep
    // the tree.
    std::vector<std::string> subfolders;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        std::string path = folder + "/" + entry->d_name;
        if (entry->d_type == DT_DIR)
            subfolders.push_back(std::move(path));
        else if (entry->d_type == DT_REG)
            files.push_back(std::move(path));
    }
    closedir(dir);
    for (const std::string& subfolder : subfolders)
        ListInto(subfolder, files);
}

} // namespace

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> files;
    ListInto(folder, files);
    return files;
}
