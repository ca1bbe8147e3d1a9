// The calculator's image files: dropped on it or named on the command line, read by the
// shared image-size readers, shown as the two sizes and computed as "OK" computes.
#include "dialogs/image_texts.h"
#include "dialogs/long_path.h"
#include "dialogs/tolvane_dlg.h"
#include "dialogs/tolvane_dlg_messages.h"
#include "framework/wide_caption.h"
#include "imagesize/image_file.h"

#include <shellapi.h>

namespace {

constexpr wchar_t kMessageCaption[] = L"Tolvane";

std::vector<std::wstring> DroppedFiles(HDROP drop) {
    std::vector<std::wstring> files;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The returned length leaves out the NUL, but the buffer needs room for it. "C:\a.png" has
        // length 8, is read into 9 characters and is cut back to 8.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring file(length + 1, L'\0');
        file.resize(::DragQueryFileW(drop, i, file.data(), length + 1));
        files.push_back(file);
    }
    return files;
}

} // namespace

void CTolvaneDlg::AcceptImageFiles() {
    EnableWideCaption(m_hWnd);
    // Read before an image can put its name in front, since OnSizeEdited restores this text and
    // each new image's caption is built from it.
    m_caption = GetWideCaption(m_hWnd);
    ::DragAcceptFiles(m_hWnd, TRUE);
    // OpenWhenShown must therefore be called before the dialog is initialised; files given later
    // would post no message.
    if (!m_filesToOpen.empty()) {
        ::PostMessageA(m_hWnd, WM_OPEN_FILES_TO_OPEN, 0, 0);
    }
}

LRESULT CTolvaneDlg::OnOpenFilesToOpen(WPARAM, LPARAM) {
    // The list is taken out before opening, because a message box shown on the way handles further
    // messages. A repeated message then finds nothing to open.
    const std::vector<std::wstring> files = std::move(m_filesToOpen);
    m_filesToOpen.clear();
    if (!files.empty()) {
        OpenImageFiles(files);
    }
    return 0;
}

LRESULT CTolvaneDlg::OnDropFiles(WPARAM wParam, LPARAM) {
    const auto drop = reinterpret_cast<HDROP>(wParam);
    // The names are copied first because DragFinish frees the memory behind the handle. It is
    // called for ignored drops too.
    const std::vector<std::wstring> files = DroppedFiles(drop);
    ::DragFinish(drop);
    // While a message or the about box is open the calculator takes no input, drops
    // included.
    if (::IsWindowEnabled(m_hWnd)) {
        OpenImageFiles(files);
    }
    return 0;
}

void CTolvaneDlg::OpenImageFiles(const std::vector<std::wstring>& files) {
    // The count is tested first, so front() is never reached on an empty list.
    if (files.size() != 1 || IsFolder(files.front())) {
        ShowImageMessage(kOneImageAtATimeText, MB_ICONINFORMATION);
        return;
    }
    const std::wstring& path = files.front();
    // The rewritten path serves only for opening; the name comes from the path as given, so no
    // prefix reaches the user.
    const ImageFileResult read = ReadImageFile(PathToOpen(path));
    const std::wstring name = FileNameOf(path);
    if (!read.image.ok) {
        ShowImageMessage(UnreadableImageText(name, read.image.error), MB_ICONWARNING);
        return;
    }
    // The order matters: OnCompute reads the sizes back from the fields. The caption changes only
    // after a successful read, so a failed one leaves sizes, result and caption as they were.
    ShowSizes(read.image.info.width, read.image.info.height);
    OnCompute();
    SetWideCaption(m_hWnd, CaptionNamingFile(name, m_caption));
    m_captionNamesFile = true;
}

void CTolvaneDlg::ShowSizes(std::uint64_t width, std::uint64_t height) {
    // An edit control sends EN_CHANGE while its text is being set, so OnSizeEdited runs inside
    // these calls. Without the flag, opening a second image would first reset the caption as if
    // the user had typed.
    m_showingImageSizes = true;
    m_editSizeX.SetWindowText(std::to_string(width).c_str());
    m_editSizeY.SetWindowText(std::to_string(height).c_str());
    m_showingImageSizes = false;
}

void CTolvaneDlg::OnSizeEdited() {
    // Sizes changed by hand are no longer the image's.
    if (m_showingImageSizes || !m_captionNamesFile) {
        return;
    }
    // Clearing the flag afterwards makes further keystrokes return early until another image is
    // opened. The result stays as it was until the next compute.
    SetWideCaption(m_hWnd, m_caption);
    m_captionNamesFile = false;
}

void CTolvaneDlg::ShowImageMessage(const std::wstring& text, UINT icon) {
    ::MessageBoxW(m_hWnd, text.c_str(), kMessageCaption, MB_OK | icon);
}
