// Identifiers of Tolvane's resources and of the calculator's controls.
#ifndef TOLVANE_RES_RESOURCE_H
#define TOLVANE_RES_RESOURCE_H

#define IDD_ABOUT 100
#define IDS_ABOUT_MENU 101
#define IDD_MAIN 102
#define IDI_APP 128

// System-menu command that opens the about box. A program's system-menu commands lie below
// 0xF000 with the low four bits clear (IsProgramSystemCommand; checked in tolvane_dlg.cpp,
// since the resource compiler reads this file too).
#define IDM_ABOUT 0x0010

#define IDC_COMPUTE 1000
#define IDC_SIZE_X 1001
#define IDC_SIZE_Y 1002
#define IDC_KIND_TEXTURE 1003
#define IDC_KIND_SPRITE 1004
#define IDC_KIND_OLD_MODEL 1005
#define IDC_RESULT 1007
#define IDC_KIND_NEW_MODEL 1008

// Controls the code never addresses.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#endif
