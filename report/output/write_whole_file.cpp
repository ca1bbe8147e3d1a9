#include "report/output/output_file.h"

std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view text) {
    if (const std::optional<std::string> error = MakeFoldersOf(path))
        return "cannot make its folder: " + *error;
    ReplacingFile file(path);
    if (!file.Write(text) || !file.Commit())
        return file.Error();
    return std::nullopt;
}
