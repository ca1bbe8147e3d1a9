/*
 * A dialog that adds no message handlers and no data exchange to its template.
 */
#include "dialogs/about_box.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()

CAboutBox::CAboutBox() : CDialog(IDD_ABOUT) {}

void CAboutBox::DoDataExchange(CDataExchange*) {}
