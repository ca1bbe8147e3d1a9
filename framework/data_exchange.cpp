/*
 * Attaches window objects to a dialog's controls during a data exchange, and ends the program with
 * a message naming the dialog when a binding fails.
 */
#include "framework/data_exchange.h"

#include "framework/dialog.h"
#include "framework/fatal_error.h"

#include <string>

namespace {

// "dialog 102 "Torvel Memory Consumption"": the template number finds it in the resource
// script, the caption on the screen.
std::string NameOfDialog(const CWnd& dialog) {
    // The cast yields null for a window that is not a CDialog; the name then carries the caption
    // alone.
    const auto* templated = dynamic_cast<const CDialog*>(&dialog);
    std::string name = "dialog";
    if (templated != nullptr) {
        name += " " + std::to_string(templated->GetTemplateId());
    }
    return name + " \"" + dialog.GetWindowText() + "\"";
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
    // CDialog exchanges data in OnInitDialog and again in OnOK, so the second run meets controls
    // bound by the first.
    if (control.m_hWnd != nullptr) {
        return;
    }
    const CWnd& dialog = *pDX->m_pDlgWnd;
    const HWND item = ::GetDlgItem(dialog.m_hWnd, nIDC);
    if (item == nullptr) {
        AfxFatalError("The " + NameOfDialog(dialog) + " has no control " + std::to_string(nIDC) +
                      " to bind with DDX_Control.");
    }
    if (!control.SubclassWindow(item)) {
        AfxFatalError("Control " + std::to_string(nIDC) + " of " + NameOfDialog(dialog) +
                      " is already bound to another window object.");
    }
}
