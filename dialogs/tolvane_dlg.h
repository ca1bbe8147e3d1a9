#ifndef TOLVANE_DIALOGS_TOLVANE_DLG_H
#define TOLVANE_DIALOGS_TOLVANE_DLG_H

#include "framework/framework.h"

// The calculator: two size fields, four kind options, the compute button and the result.
class CTolvaneDlg : public CDialog {
public:
    explicit CTolvaneDlg(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnCompute();
    void OnKindTexture();
    void OnKindFactorTwo();
    void OnKindNewModel();

    DECLARE_MESSAGE_MAP()

private:
    CEdit m_editResult;
    CEdit m_editSizeY;
    CEdit m_editSizeX;
    HICON m_hIcon;
};

#endif
