#ifndef TOLVANE_REPORT_OUTPUT_REMOVAL_ON_INTERRUPT_H
#define TOLVANE_REPORT_OUTPUT_REMOVAL_ON_INTERRUPT_H

// Half-written files that a stop from outside removes before the program ends: SIGINT,
// SIGTERM and SIGHUP on POSIX systems, Ctrl+C, Ctrl+Break and a closed console on Windows.
// The names wait in buffers made beforehand, so that the handler only removes files and
// then lets the program end as the signal would have ended it.

#include <string>

// Starts keeping the name (UTF-8); a slot for ForgetOnInterrupt, or -1 when the name is
// too long or every slot is taken, and then a stop leaves the file.
int RemoveOnInterrupt(const std::string& path);

// Stops keeping the name of the slot (none for -1): the file took its final name or was
// removed.
void ForgetOnInterrupt(int slot);

#endif
