#ifndef TOLVANE_FRAMEWORK_FRAMEWORK_H
#define TOLVANE_FRAMEWORK_FRAMEWORK_H

// The whole framework: application object, windows, dialogs, controls and drawing.
#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/edit.h"
#include "framework/fatal_error.h"
#include "framework/menu.h"
#include "framework/paint_dc.h"
#include "framework/resource_string.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

#endif
