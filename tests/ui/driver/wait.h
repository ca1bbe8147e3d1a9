#ifndef TOLVANE_TESTS_UI_DRIVER_WAIT_H
#define TOLVANE_TESTS_UI_DRIVER_WAIT_H

#include <windows.h>

#include <functional>

namespace ui {

// Polls until the condition holds or the time is up, handling the driver's own messages
// meanwhile (a window of the driver may be the one being waited on). Returns the
// condition's last answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 5000);

// Handles the driver's own pending messages for a while.
void PumpFor(DWORD milliseconds);

} // namespace ui

#endif
