#include "tests/support/fake_help_viewer.h"

#include <cstddef>

namespace {

constexpr char kViewerClass[] = "MS_WINHELP";

// The block WinHelp sends with WM_COPYDATA; the file name and any further data follow it
// at the offsets it gives. Every field lies at its natural offset, so no packing is needed.
struct HelpRequestBlock {
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD fileNameOffset;
    WORD dataOffset;
};
static_assert(sizeof(HelpRequestBlock) == 16 && offsetof(HelpRequestBlock, data) == 4 &&
              offsetof(HelpRequestBlock, fileNameOffset) == 12);

} // namespace

FakeHelpViewer::FakeHelpViewer(BOOL answer) : m_answer(answer) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &FakeHelpViewer::WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kViewerClass;
    ::RegisterClassA(&windowClass);
    // Hidden and top-level, as the viewer's own window is while it waits for requests.
    m_hWnd = ::CreateWindowExA(0, kViewerClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FakeHelpViewer::~FakeHelpViewer() {
    ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK FakeHelpViewer::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* viewer = reinterpret_cast<FakeHelpViewer*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (message != WM_COPYDATA || viewer == nullptr) {
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* block = static_cast<const HelpRequestBlock*>(copy->lpData);
    const char* bytes = static_cast<const char*>(copy->lpData);
    viewer->m_requests.push_back({reinterpret_cast<HWND>(wParam), block->command, block->data,
                                  block->fileNameOffset != 0 ? bytes + block->fileNameOffset : ""});
    return viewer->m_answer;
}
