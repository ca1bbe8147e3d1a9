// F1 asks the help viewer for the help of the dialog in front. The viewer is stood in for
// by a window of the class the viewer registers: the program hands its request to such a
// window when one exists.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/wait.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace ui;

struct HelpRequest {
    UINT command;
    long context;
    std::string file;
};

// The header that comes with every request to the help viewer.
#pragma pack(push, 2)
struct HelpRequestHeader {
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD fileOffset;
    WORD dataOffset;
};
#pragma pack(pop)

std::vector<HelpRequest> g_requests;

LRESULT CALLBACK HelpViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* header = static_cast<const HelpRequestHeader*>(copy->lpData);
        HelpRequest request{header->command, header->data, ""};
        if (header->fileOffset != 0) {
            request.file = reinterpret_cast<const char*>(header) + header->fileOffset;
        }
        g_requests.push_back(request);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class HelpTest : public CalculatorTest {
protected:
    void SetUp() override {
        g_requests.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = HelpViewerProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "MS_WINHELP";
        RegisterClassA(&windowClass);
        // Hidden and top-level, as the viewer's own window is when it waits for requests.
        m_viewer = CreateWindowExA(0, "MS_WINHELP", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ASSERT_NE(m_viewer, nullptr);
        CalculatorTest::SetUp();
    }
    void TearDown() override { DestroyWindow(m_viewer); }

    // F1 on the window in front; the request that arrived, if one did.
    bool PressF1On(HWND window) {
        EXPECT_TRUE(BringToFront(window));
        const size_t before = g_requests.size();
        PressKey(VK_F1);
        return WaitUntil([&] { return g_requests.size() > before; });
    }

    std::string ExpectedHelpFile() const {
        std::string path = Process().Path();
        return path.substr(0, path.rfind('.')) + ".HLP";
    }

private:
    HWND m_viewer = nullptr;
};

bool SamePath(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

TEST_F(HelpTest, F1InTheCalculatorAsksForItsDialogsHelpInTheProgramsHelpFile) {
    ASSERT_TRUE(PressF1On(Window())) << "no request reached the help viewer";
    ASSERT_EQ(g_requests.size(), 1u);
    const HelpRequest& request = g_requests.front();
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(request.context, 0x20066);
    EXPECT_TRUE(SamePath(request.file, ExpectedHelpFile()))
        << request.file << " is not " << ExpectedHelpFile();
    EXPECT_EQ(request.file.substr(request.file.size() - 4), ".HLP");
    EXPECT_TRUE(Process().IsRunning());
}

TEST_F(HelpTest, F1WithTheAboutBoxOpenAsksForTheAboutBoxsHelp) {
    HWND about = OpenAboutBox();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(PressF1On(about)) << "no request reached the help viewer";
    EXPECT_EQ(g_requests.back().command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(g_requests.back().context, 0x20064);
    EXPECT_TRUE(IsWindow(about)) << "help leaves the box open";
}

TEST_F(HelpTest, F1WithShiftCtrlOrAltHeldAsksForNoHelp) {
    for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        ASSERT_TRUE(BringToFront(Window()));
        PressKeys({static_cast<WORD>(modifier), VK_F1});
    }
    PumpFor(500);
    EXPECT_TRUE(g_requests.empty());
}

} // namespace
