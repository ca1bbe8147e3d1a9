#ifndef TOLVANE_REPORT_WRITE_ALL_H
#define TOLVANE_REPORT_WRITE_ALL_H

// Writing bytes to an open file or stream through the platform's own calls, which may take
// fewer bytes than asked at a time.

#include <string_view>

#ifdef _WIN32
using NativeFile = void*; // a HANDLE
#else
using NativeFile = int; // a file descriptor
#endif

// False when the system refused; the reason is then in errno or GetLastError().
bool WriteAll(NativeFile file, std::string_view text);

#endif
