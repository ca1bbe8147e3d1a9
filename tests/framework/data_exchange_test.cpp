// DDX_Control binds a dialog's controls to window objects, once. A control the dialog lacks,
// or one bound to two objects, is a fault of the program: reported, and fatal in every build.
#include "tests/support/test_app.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The about box's template, binding the controls given, each to an object of its own.
class BindingDialog : public CDialog {
public:
    explicit BindingDialog(std::vector<int> ids)
        : CDialog(IDD_ABOUT), m_ids(std::move(ids)), m_controls(new CWnd[m_ids.size()]) {}

    const CWnd& Control(std::size_t index) const { return m_controls[index]; }
    using CDialog::UpdateData;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            DDX_Control(pDX, m_ids[i], m_controls[i]);
        }
    }

private:
    std::vector<int> m_ids;
    std::unique_ptr<CWnd[]> m_controls;
};

TEST(DataExchange, BindsEachControlOnceAndLeavesItBoundOnLaterExchanges) {
    TestApp app;
    BindingDialog dialog({IDOK});
    HWND bound = nullptr;
    HWND button = nullptr;
    RunModal(dialog, {[&] {
                 button = ::GetDlgItem(RunningDialogWindow(), IDOK);
                 dialog.UpdateData(TRUE);
                 bound = dialog.Control(0).m_hWnd;
                 PostCommand(IDCANCEL);
             }});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(bound, button);
}

// Inside a death test's own process: runs the dialog, and from inside the message box that
// should report the fault, writes what the box shows to the standard error stream.
void RunAndReport(std::vector<int> ids) {
    TestApp app;
    BindingDialog dialog(std::move(ids));
    RunModal(dialog, {[] {
                          const SeenMessageBox seen = ReadAndCloseMessageBox();
                          std::string texts;
                          for (const std::string& text : seen.texts) {
                              texts += text + " | ";
                          }
                          std::fprintf(stderr, "message box \"%s\": %s\n", seen.caption.c_str(),
                                       texts.c_str());
                          std::fflush(stderr);
                      },
                      [] { PostCommand(IDCANCEL); }});
}

TEST(DataExchangeDeathTest, AFaultyBindingShowsAMessageBoxAndEndsTheProgram) {
    const struct {
        const char* what;
        std::vector<int> ids;
        const char* report;
    } faults[] = {
        {"a control the dialog lacks",
         {IDOK, 4242},
         "message box \"framework_tests\": .*The dialog 100 \"About Tolvane\" has no "
         "control 4242 to bind"},
        {"a control bound to two objects",
         {IDOK, IDOK},
         "message box \"framework_tests\": .*Control 1 of dialog 100 \"About Tolvane\" is "
         "already bound to another window object"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        EXPECT_EXIT(RunAndReport(fault.ids), testing::ExitedWithCode(kFatalErrorExitCode),
                    fault.report);
    }
}

} // namespace
