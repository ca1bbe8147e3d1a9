#ifndef TOLVANE_FRAMEWORK_DIALOG_H
#define TOLVANE_FRAMEWORK_DIALOG_H

#include "framework/data_exchange.h"
#include "framework/wnd.h"

// A modal dialog made by the system's dialog manager from a dialog template resource, so
// that tab order, groups, the default push button, Enter, Escape and the arrow keys work
// as in every Windows dialog. Messages reach the object through its dialog procedure.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr)
        : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // Creates the dialog, runs its modal loop (the framework's own, not DialogBox's: see
    // dialog.cpp for why) until EndDialog, destroys it and returns the value given to
    // EndDialog; -1 when the dialog could not be created, which the caller must not take
    // for a dialog the user closed.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The innermost dialog whose modal loop is running, or nullptr.
    static CDialog* GetRunningModal() { return s_runningModal; }

protected:
    // Binds the controls (the first data exchange). Return TRUE to let the dialog manager
    // put the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The dialog manager's own processing (DefDlgProc).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    HWND FindOwner() const;
    void PlaceWindow();
    void RunModalLoop();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_leavesPlacementOpen = false;
    bool m_endRequested = false;
    INT_PTR m_modalResult = -1;
    // Set while DefWindowProc hands a message to DefDlgProc, which first offers it back to
    // the dialog procedure: that one call must be declined.
    bool m_declineNextCall = false;
    CDialog* m_outerModal = nullptr;

    static CDialog* s_runningModal;
};

#endif
