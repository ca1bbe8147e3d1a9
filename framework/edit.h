#ifndef TOLVANE_FRAMEWORK_EDIT_H
#define TOLVANE_FRAMEWORK_EDIT_H

#include "framework/wnd.h"

// An edit control, bound to a dialog's control with DDX_Control.
class CEdit : public CWnd {};

#endif
