#include "report/config/config_discovery.h"

#include "report/console/console.h"
#include "report/paths/paths.h"

namespace {

ConfigFinding Read(const std::string& name, const std::string& identity, const WholeFile& file) {
    ConfigReading reading = ReadConfig(file.text, name, ParentFolder(identity));
    return {std::move(reading.config), std::move(reading.error)};
}

} // namespace

ConfigFinding FindConfig(const std::string& explicitFile, bool noConfig,
                         const std::string& currentFolder) {
    if (noConfig)
        return {};
    if (!explicitFile.empty()) {
        const WholeFile file = ReadWholeFile(explicitFile);
        if (!file.ok)
            return {std::nullopt, "--config: cannot read " + explicitFile + ": " + file.error};
        return Read(explicitFile, Identity(explicitFile, currentFolder), file);
    }
    for (std::string folder = currentFolder;; folder = ParentFolder(folder)) {
        const std::string identity =
            folder.back() == '/' ? folder + kConfigFileName : folder + "/" + kConfigFileName;
        const WholeFile file = ReadWholeFile(identity);
        const std::string name = PathFrom(identity, currentFolder);
        if (file.ok)
            return Read(name, identity, file);
        if (!file.missing)
            return {std::nullopt, "cannot read " + name + ": " + file.error};
        if (ParentFolder(folder) == folder)
            return {};
    }
}
