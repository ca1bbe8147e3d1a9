/*
 * Connects the calculator's controls to the estimate. A click on a kind option only stores a
 * factor in g_kindFactor; the result field keeps its old text until OnCompute runs. OnCompute
 * reads both size fields, estimates with the stored factor and writes the formatted number.
 * OnInitDialog sets up the menu, the icons and image opening before the user can do any of this.
 */
#include "dialogs/tolvane_dlg.h"

#include "dialogs/about_box.h"
#include "dialogs/tolvane_dlg_messages.h"
#include "estimate/memory_estimate.h"
#include "estimate/number_text.h"
#include "res/resource.h"

#include <string>

static_assert(IsProgramSystemCommand(IDM_ABOUT),
              "IDM_ABOUT must lie below 0xF000 with its low four bits clear");

BEGIN_MESSAGE_MAP(CTolvaneDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(IDC_KIND_TEXTURE, OnKindTexture)
// "Sprite" and "Old model" cost the engine the same two bytes a pixel: one handler, named
// after the factor it stores rather than after an option, serves both, so that their
// estimates cannot drift apart.
ON_BN_CLICKED(IDC_KIND_SPRITE, OnKindFactorTwo)
ON_BN_CLICKED(IDC_KIND_OLD_MODEL, OnKindFactorTwo)
ON_BN_CLICKED(IDC_KIND_NEW_MODEL, OnKindNewModel)
ON_CONTROL(EN_CHANGE, IDC_SIZE_X, OnSizeEdited)
ON_CONTROL(EN_CHANGE, IDC_SIZE_Y, OnSizeEdited)
ON_MESSAGE(WM_DROPFILES, OnDropFiles)
ON_MESSAGE(WM_OPEN_FILES_TO_OPEN, OnOpenFilesToOpen)
END_MESSAGE_MAP()

CTolvaneDlg::CTolvaneDlg(CWnd* parent)
    : CDialog(IDD_MAIN, parent),
      m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_APP))) {}

void CTolvaneDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESULT, m_editResult);
    DDX_Control(pDX, IDC_SIZE_Y, m_editSizeY);
    DDX_Control(pDX, IDC_SIZE_X, m_editSizeX);
}

BOOL CTolvaneDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    CMenu systemMenu = GetSystemMenu(FALSE);
    if (systemMenu.m_hMenu != nullptr) {
        const std::string aboutItem = LoadResourceString(IDS_ABOUT_MENU);
        if (!aboutItem.empty()) {
            systemMenu.AppendMenu(MF_SEPARATOR);
            systemMenu.AppendMenu(MF_STRING, IDM_ABOUT, aboutItem.c_str());
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // Comes last because it may post the message that opens the command line's files, which is
    // handled once this set-up has returned.
    AcceptImageFiles();
    return TRUE;
}

void CTolvaneDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // comparing. The static_assert above keeps IDM_ABOUT unchanged by this mask and apart from the
    // system's own commands.
    if ((nID & 0xFFF0) == IDM_ABOUT) {
        CAboutBox about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CTolvaneDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    // Minimised: draw the icon in the middle of the client area.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    // Adding 1 rounds an odd remainder up: a 32-pixel icon in a 37-pixel width starts at (37 - 32
    // + 1) / 2 = 3, and in a 36-pixel width at 2.
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CTolvaneDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CTolvaneDlg::OnKindTexture() {
    // This factor selects the two-term texture formula: 64 by 64 gives (11776 + 192) / 1024 =
    // 11.6875, not the 4 that multiplying by 1.0 would give.
    g_kindFactor = kTextureKindFactor;
}

void CTolvaneDlg::OnKindFactorTwo() {
    g_kindFactor = kSpriteKindFactor;
}

void CTolvaneDlg::OnKindNewModel() {
    g_kindFactor = kNewModelKindFactor;
}

void CTolvaneDlg::OnCompute() {
    // The fields may hold any amount of text: read all of it.
    const std::string sizeX = m_editSizeX.GetWindowText();
    const std::string sizeY = m_editSizeY.GetWindowText();
    // Text without a number reads as 0, so an empty field beside a finite size shows "0." rather
    // than an error. The same result appears for finite sizes while no kind has been chosen.
    const double x = ParseSize(sizeX.c_str());
    const double y = ParseSize(sizeY.c_str());

    char resultText[20];
    static_assert(sizeof resultText >= kResultTextBufferSize);
    m_editResult.SetWindowText(FormatResultText(EstimateKilobytes(x, y), resultText));
}
