#ifndef TOLVANE_REPORT_OUTPUT_OUTPUT_FILE_H
#define TOLVANE_REPORT_OUTPUT_OUTPUT_FILE_H

// Files the report is written to, through the platform's own calls. Paths are UTF-8.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A file written whole or not at all: the text goes to a new file beside it, which takes
// the file's name only once it is complete, so that a reader never sees half a report and
// a failed run leaves the old file as it was. A stop from outside (Ctrl+C, SIGTERM)
// removes the new file. The new file keeps the old one's permissions, and a file that is a
// symbolic link is replaced through it: the file it names gets the text, the link stays.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile(); // removes the new file unless it took the name

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False once anything failed; the reason is then in Error().
    bool Write(std::string_view text);

    // Gives the new file the name. False when it or anything before failed.
    bool Commit();

    const std::string& Error() const { return m_error; }

private:
    std::string m_path;
    std::string m_temporaryPath;
    std::string m_error;
    std::intptr_t m_handle = -1;
    int m_interruptSlot = -1; // see RemoveOnInterrupt
    bool m_created = false;
    bool m_committed = false;
};

// Adds the text at the file's end, making the file when there is none; the reason when
// it could not, else nothing.
std::optional<std::string> AppendToFile(const std::string& path, std::string_view text);

// Makes the folder the file lies in, and those it lies in, when missing; the reason when
// it could not, else nothing.
std::optional<std::string> MakeFoldersOf(const std::string& path);

// Writes the file's whole content through a ReplacingFile, first making its folder when
// missing; the reason when it could not, else nothing. write: false when it failed.
std::optional<std::string> WriteWholeFile(const std::string& path,
                                          const std::function<bool(ReplacingFile&)>& write);
std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view text);

// The environment variable's value in UTF-8; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

#endif
