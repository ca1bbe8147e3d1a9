// F1 asks the help viewer for the help of the dialog in front. A window of the driver
// stands in for the viewer.
#include "tests/ui/calculator_fixture.h"

#include "tests/support/fake_help_viewer.h"

#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/wait.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace ui;

class HelpTest : public CalculatorTest {
protected:
    void SetUp() override {
        ASSERT_NE(m_viewer.Window(), nullptr);
        CalculatorTest::SetUp();
    }

    const std::vector<HelpRequest>& Requests() const { return m_viewer.Requests(); }

    // F1 on the window in front; the request that arrived, if one did.
    bool PressF1On(HWND window) {
        EXPECT_TRUE(BringToFront(window));
        const size_t before = Requests().size();
        PressKey(VK_F1);
        return WaitUntil([&] { return Requests().size() > before; });
    }

    std::string ExpectedHelpFile() const {
        std::string path = Process().Path();
        return path.substr(0, path.rfind('.')) + ".HLP";
    }

private:
    FakeHelpViewer m_viewer;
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
    ASSERT_EQ(Requests().size(), 1u);
    const HelpRequest& request = Requests().front();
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
    EXPECT_EQ(Requests().back().command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(Requests().back().context, 0x20064);
    EXPECT_TRUE(IsWindow(about)) << "help leaves the box open";
}

TEST_F(HelpTest, F1WithShiftCtrlOrAltHeldAsksForNoHelp) {
    for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        ASSERT_TRUE(BringToFront(Window()));
        PressKeys({static_cast<WORD>(modifier), VK_F1});
    }
    PumpFor(500);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
