#ifndef TOLVANE_DIALOGS_TOLVANE_DLG_H
#define TOLVANE_DIALOGS_TOLVANE_DLG_H

#include "framework/framework.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The calculator: two size fields, four kind options, the compute button and the result.
// An image file dropped on it, or named on the command line, fills the size fields with
// the image's width and height and computes.
class CTolvaneDlg : public CDialog {
public:
    explicit CTolvaneDlg(CWnd* parent = nullptr);

    // Files to open as soon as the calculator shows, as if dropped on it.
    void OpenWhenShown(std::vector<std::wstring> files) { m_filesToOpen = std::move(files); }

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
    void OnSizeEdited();
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenFilesToOpen(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CEdit m_editResult;
    CEdit m_editSizeY;
    CEdit m_editSizeX;
    HICON m_hIcon;

    // Opening image files (tolvane_dlg_images.cpp).
    void AcceptImageFiles();
    void OpenImageFiles(const std::vector<std::wstring>& files);
    void ShowSizes(std::uint64_t width, std::uint64_t height);
    void ShowImageMessage(const std::wstring& text, UINT icon);

    std::vector<std::wstring> m_filesToOpen;
    std::wstring m_caption; // the template's, shown while no image's name is
    bool m_captionNamesFile = false;
    bool m_showingImageSizes = false;
};

#endif
