#ifndef TOLVANE_TESTS_REPORT_SCRATCH_TREE_H
#define TOLVANE_TESTS_REPORT_SCRATCH_TREE_H

// A fresh folder of files made by a test and removed after it: nothing is left from an
// earlier run and nothing is left for a later one.

#include <filesystem>
#include <string>

class ScratchTree {
public:
    ScratchTree();
    ~ScratchTree();

    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    // The tree's folder, UTF-8.
    std::string Root() const;

    // relative: UTF-8 with '/' separators. Folders on the way are made.
    void Write(const std::string& relative, const std::string& bytes) const;
    void MakeFolder(const std::string& relative) const;
    void Remove(const std::string& relative) const;
    std::string Read(const std::string& relative) const;

    std::filesystem::path PathOf(const std::string& relative) const;

private:
    std::filesystem::path m_root;
};

#endif
