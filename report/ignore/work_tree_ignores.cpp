#include "report/ignore/work_tree_ignores.h"

#include "report/console/console.h"
#include "report/ignore/git_config.h"
#include "report/paths/paths.h"

#include <vector>

namespace {

// The user's file, from the config folder XDG names, else ~/.config; nothing without either.
std::optional<std::string> UserConfigFile(const GitEnvironment& environment,
                                          std::string_view name) {
    if (environment.xdgConfigHome && !environment.xdgConfigHome->empty())
        return InFolder(InFolder(Identity(*environment.xdgConfigHome, "/"), "git"), name);
    if (environment.home)
        return InFolder(InFolder(Identity(*environment.home, "/"), ".config/git"), name);
    return std::nullopt;
}

// The config files git reads for a repository, the one that wins last.
std::vector<std::string> ConfigFiles(const GitEnvironment& environment,
                                     const std::string& commonFolder) {
    std::vector<std::string> files;
    if (environment.configGlobal) {
        if (!environment.configGlobal->empty())
            files.push_back(Identity(*environment.configGlobal, commonFolder));
    } else {
        if (std::optional<std::string> file = UserConfigFile(environment, "config"))
            files.push_back(std::move(*file));
        if (environment.home)
            files.push_back(InFolder(Identity(*environment.home, "/"), ".gitconfig"));
    }
    files.push_back(InFolder(commonFolder, "config"));
    return files;
}

// A path of a config value: '~/' is the home folder; a relative path is taken from the top,
// where git runs.
std::optional<std::string> ConfigPath(const std::string& value, const GitEnvironment& environment,
                                      const std::string& top) {
    if (value.empty())
        return std::nullopt;
    if (value == "~" || value.rfind("~/", 0) == 0) {
        if (!environment.home)
            return std::nullopt;
        return Identity(*environment.home + value.substr(1), top);
    }
    return Identity(value, top);
}

IgnoreFile ReadIgnoreFile(const std::string& path) {
    const WholeFile file = ReadWholeFile(path);
    return file.ok ? ParseIgnoreFile(file.text) : IgnoreFile();
}

} // namespace

WorkTreeIgnores::WorkTreeIgnores(const std::string& top, const GitEnvironment& environment) {
    std::optional<WorkTree> tree = WorkTreeAt(top);
    m_tree = tree ? std::move(*tree) : WorkTree{top, InFolder(top, ".git"), InFolder(top, ".git")};
    ReadRepositoryFiles(environment);
}

WorkTreeIgnores::WorkTreeIgnores(const WorkTree& tree, const GitEnvironment& environment)
    : m_tree(tree) {
    ReadRepositoryFiles(environment);
}

void WorkTreeIgnores::ReadRepositoryFiles(const GitEnvironment& environment) {
    std::optional<std::string> excludesFile;
    std::optional<std::string> ignoreCase;
    for (const std::string& config : ConfigFiles(environment, m_tree.commonFolder)) {
        const WholeFile file = ReadWholeFile(config);
        if (!file.ok)
            continue;
        if (std::optional<std::string> value = LastConfigValue(file.text, "core", "excludesfile"))
            excludesFile = std::move(value);
        if (std::optional<std::string> value = LastConfigValue(file.text, "core", "ignorecase"))
            ignoreCase = std::move(value);
    }
    m_ignoringCase = ConfigTrue(ignoreCase);
    m_exclude.file = InFolder(m_tree.commonFolder, "info/exclude");
    m_exclude.rules = ReadIgnoreFile(m_exclude.file);
    const std::optional<std::string> global =
        excludesFile ? ConfigPath(*excludesFile, environment, m_tree.top)
                     : UserConfigFile(environment, "ignore");
    if (global) {
        m_global.file = *global;
        m_global.global = true;
        m_global.rules = ReadIgnoreFile(m_global.file);
    }
}

const std::vector<const WorkTreeIgnores::SourceFile*>&
WorkTreeIgnores::GitignoresOf(std::string_view folder) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The folders from this one up to the first one known.
    std::vector<std::string_view> unknown;
    const std::vector<const SourceFile*>* above = nullptr;
    for (std::string_view at = folder;;) {
        const auto known = m_gitignores.find(std::string(at));
        if (known != m_gitignores.end()) {
            above = &known->second;
            break;
        }
        unknown.push_back(at);
        if (at.empty())
            break;
        const std::size_t slash = at.rfind('/');
        at = at.substr(0, slash == std::string_view::npos ? 0 : slash);
    }
    for (std::size_t i = unknown.size(); i-- > 0;) {
        const std::string_view at = unknown[i];
        auto source = std::make_unique<SourceFile>();
        source->file = InFolder(at.empty() ? m_tree.top : InFolder(m_tree.top, at), ".gitignore");
        source->rules = ReadIgnoreFile(source->file);
        source->folderLength = at.empty() ? 0 : at.size() + 1;
        std::vector<const SourceFile*> chain;
        if (!source->rules.rules.empty())
            chain.push_back(source.get());
        if (above != nullptr)
            chain.insert(chain.end(), above->begin(), above->end());
        m_read.push_back(std::move(source));
        above = &(m_gitignores[std::string(at)] = std::move(chain));
    }
    return *above;
}

WorkTreeIgnores::Match WorkTreeIgnores::Matching(std::string_view path, bool isFolder) const {
    // The .gitignore of the folder the path lies in first, then those of the folders above.
    const std::size_t slash = path.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    for (const SourceFile* source : GitignoresOf(folder)) {
        if (const IgnoreRule* rule = source->rules.LastMatch(path.substr(source->folderLength),
                                                             isFolder, m_ignoringCase))
            return {source, rule};
    }
    for (const SourceFile* source : {&m_exclude, &m_global}) {
        if (const IgnoreRule* rule = source->rules.LastMatch(path, isFolder, m_ignoringCase))
            return {source, rule};
    }
    return {};
}

IgnoreSource WorkTreeIgnores::SourceOf(const Match& match) {
    return {match.source->file, match.source->global, match.rule->line, match.rule->text,
            match.rule->negated};
}

std::optional<IgnoreSource> WorkTreeIgnores::LastMatch(std::string_view path, bool isFolder) const {
    const Match match = Matching(path, isFolder);
    if (match.rule == nullptr)
        return std::nullopt;
    return SourceOf(match);
}

bool WorkTreeIgnores::IgnoresItself(std::string_view path, bool isFolder) const {
    const Match match = Matching(path, isFolder);
    return match.rule != nullptr && !match.rule->negated;
}

std::optional<IgnoreSource> WorkTreeIgnores::IgnoredBy(std::string_view path, bool isFolder) const {
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        const Match match = Matching(path.substr(0, slash), true);
        if (match.rule != nullptr && !match.rule->negated)
            return SourceOf(match);
    }
    const Match match = Matching(path, isFolder);
    if (match.rule == nullptr || match.rule->negated)
        return std::nullopt;
    return SourceOf(match);
}
