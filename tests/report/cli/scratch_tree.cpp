#include "scratch_tree.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#define TOLVANE_PROCESS_ID _getpid()
#else
#include <unistd.h>
#define TOLVANE_PROCESS_ID getpid()
#endif

namespace fs = std::filesystem;

namespace {

std::string ToUtf8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

void AllowAll(const fs::path& root) {
    std::error_code error;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(
             root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
}

} // namespace

ScratchTree::ScratchTree() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string name = "tolvane-report-test-" + std::to_string(TOLVANE_PROCESS_ID) + "-" +
                             std::to_string(stamp) + "-" + std::to_string(counter++);
    m_root = fs::temp_directory_path() / name;
    if (!fs::create_directory(PathOf("")))
        throw std::runtime_error("the scratch folder exists already: " + ToUtf8(m_root));
}

ScratchTree::~ScratchTree() {
    std::error_code error;
    AllowAll(PathOf(""));
    fs::remove_all(PathOf(""), error);
}

std::string ScratchTree::Root() const {
    return ToUtf8(m_root);
}

fs::path ScratchTree::PathOf(const std::string& relative) const {
#ifdef _WIN32
    // The extended form, so that paths longer than MAX_PATH can be made too.
    fs::path path = fs::path(L"\\\\?\\" + m_root.wstring()) / fs::u8path(relative);
    return path.make_preferred();
#else
    return m_root / fs::u8path(relative);
#endif
}

void ScratchTree::Write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = PathOf(relative);
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + relative);
}

void ScratchTree::MakeFolder(const std::string& relative) const {
    fs::create_directories(PathOf(relative));
}

void ScratchTree::Remove(const std::string& relative) const {
    fs::remove_all(PathOf(relative));
}

std::string ScratchTree::Read(const std::string& relative) const {
    std::ifstream file(PathOf(relative), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
