#ifndef TOLVANE_TESTS_UI_DRIVER_SCRATCH_FOLDER_H
#define TOLVANE_TESTS_UI_DRIVER_SCRATCH_FOLDER_H

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// A new, empty folder under the temporary folder, made for one test and removed with
// everything in it when this object goes away.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    // Writes a file (relative names may lead into folders made by MakeFolder) and returns
    // its full path. Paths of any length are made through the extended-length form.
    std::wstring Write(const std::wstring& name, const std::string& bytes) const;
    std::wstring MakeFolder(const std::wstring& name) const;

private:
    std::wstring m_path;
};

} // namespace ui

#endif
