#ifndef TOLVANE_FRAMEWORK_FATAL_ERROR_H
#define TOLVANE_FRAMEWORK_FATAL_ERROR_H

#include <string>

// The exit code of a program that AfxFatalError ended: the one abort() leaves on Windows, so
// that whatever started the program reads the end as the crash it is.
constexpr int kFatalErrorExitCode = 3;

// A fault in the program's own code that it cannot go on from, such as a dialog that binds
// a control its template lacks. Writes the message to the standard error stream, shows it
// in a message box captioned with the application's name, then ends the process with
// kFatalErrorExitCode, in every build.
//
// Why not an assertion: it compiles away in the release build, which would then run on
// with an unbound control and do nothing where the user expects something. Why not an
// exception: these faults arise in the dialog procedure, which Windows calls, and C++
// does not promise to unwind through the system's own frames. A message box is what
// reaches the user of a windowed program; the standard error stream is what reaches a log.
[[noreturn]] void AfxFatalError(const std::string& message);

#endif
