/*
 * Makes the folders of a path, lets a callback fill a ReplacingFile and commits it only if the
 * callback succeeded; the result is empty on success and the error text otherwise.
 */
#include "report/output/output_file.h"

std::optional<std::string> WriteWholeFile(const std::string& path,
                                          const std::function<bool(ReplacingFile&)>& write) {
    if (const std::optional<std::string> error = MakeFoldersOf(path))
        return "cannot make its folder: " + *error;
    ReplacingFile file(path);
    if (!write(file) || !file.Commit())
        return file.Error();
    return std::nullopt;
}

std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view text) {
    return WriteWholeFile(path, [&](ReplacingFile& file) { return file.Write(text); });
}
