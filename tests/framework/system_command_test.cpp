// Which identifiers a program may give the commands it adds to a window's system menu.
// Checked while compiling: a wrong answer fails the build.
#include "framework/menu.h"

static_assert(IsProgramSystemCommand(0x0010));
static_assert(IsProgramSystemCommand(0xEFF0), "the last one below the system's own");
static_assert(!IsProgramSystemCommand(0xF000), "SC_SIZE, the first of the system's own");
static_assert(!IsProgramSystemCommand(SC_CLOSE));
static_assert(!IsProgramSystemCommand(0x0011), "the system uses the low four bits");
static_assert(!IsProgramSystemCommand(0x0018), "the system uses the low four bits");
