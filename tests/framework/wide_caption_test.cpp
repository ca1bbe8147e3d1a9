// A dialog made through the ANSI API shows any caption once the wide caption procedure
// stands in front of its own, and goes on working as before.
#include "tests/support/test_app.h"

#include "dialogs/about_box.h"
#include "framework/wide_caption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cyrillic, Chinese and accented Latin: no ANSI code page holds them all.
const std::wstring kAnyLetters = L"\u041A\u043E\u0442 \u7816 \u00E9.png - About";

TEST(WideCaption, AnAnsiDialogKeepsEveryLetterOnlyWithIt) {
    TestApp app;
    CAboutBox box;
    std::wstring without;
    std::wstring with;
    std::string ansi;
    const INT_PTR result = RunModal(box, {[&] {
                                              const HWND window = RunningDialogWindow();
                                              SetWideCaption(window, kAnyLetters);
                                              without = GetWideCaption(window);
                                              EnableWideCaption(window);
                                              EnableWideCaption(window); // a second time
                                              SetWideCaption(window, kAnyLetters);
                                              with = GetWideCaption(window);
                                              // The ANSI road still works for ANSI text.
                                              ::SetWindowTextA(window, "About Tolvane");
                                              char text[64] = {};
                                              ::GetWindowTextA(window, text, sizeof text);
                                              ansi = text;
                                          },
                                          [] { PostCommand(IDCANCEL); }});
    EXPECT_NE(without, kAnyLetters) << "the ANSI dialog kept every letter by itself";
    EXPECT_EQ(with, kAnyLetters);
    EXPECT_EQ(ansi, "About Tolvane");
    EXPECT_EQ(result, IDCANCEL) << "the dialog's own processing no longer ends it";
}

} // namespace
