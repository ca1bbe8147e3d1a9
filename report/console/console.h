#ifndef TOLVANE_REPORT_CONSOLE_H
#define TOLVANE_REPORT_CONSOLE_H

// The program's standard streams and the small files it reads whole, through the
// platform's own calls. Text is UTF-8 bytes with "\n" line ends; on Windows a console is
// written through the wide API so that every letter shows.

#include <string>
#include <string_view>

// Makes the streams take bytes as they are (no "\r\n" for "\n" on Windows).
void PrepareStandardStreams();

bool WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);

bool StandardErrorIsTerminal();

struct WholeFile {
    bool ok = false;
    std::string text;     // the file's bytes
    std::string error;    // why it could not be read
    bool missing = false; // there is no such file, which some callers take as an answer
};

// path: UTF-8.
WholeFile ReadWholeFile(const std::string& path);

#endif
