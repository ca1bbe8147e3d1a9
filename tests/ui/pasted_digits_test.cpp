// Numbers pasted from other programs in Unicode forms: the size fields are read through
// the ANSI code page, whose best-fit conversion reads full-width digits and the minus sign
// as the digits and minus a user means.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/wait.h"

#include <cstring>
#include <ostream>
#include <string>

namespace {

using namespace ui;

bool PutOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    const bool put = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    return put;
}

struct PastedSizes {
    const char* name;
    std::wstring x;
    std::wstring y;
    int kind;
    const char* result;
};

std::ostream& operator<<(std::ostream& out, const PastedSizes& sizes) {
    return out << sizes.name;
}

std::string NameOf(const ::testing::TestParamInfo<PastedSizes>& sizes) {
    return sizes.param.name;
}

class PastedDigitsTest : public CalculatorTest, public ::testing::WithParamInterface<PastedSizes> {
protected:
    // Pastes the text into the emptied field, as Ctrl+V does.
    void Paste(int field, const std::wstring& text) const {
        Calculator().SetText(field, "");
        ASSERT_TRUE(PutOnClipboard(text));
        SendMessageA(Control(field), WM_PASTE, 0, 0);
        // The field may show the text as pasted or already as its ANSI reading.
        ASSERT_TRUE(WaitUntil([&] { return !Calculator().Text(field).empty(); }))
            << "nothing was pasted";
    }
};

TEST_P(PastedDigitsTest, ComputeAsTheUserMeansThem) {
    const PastedSizes& sizes = GetParam();
    Paste(kSizeX, sizes.x);
    Paste(kSizeY, sizes.y);
    Calculator().Click(sizes.kind);
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), sizes.result);
}

INSTANTIATE_TEST_SUITE_P(Texts, PastedDigitsTest,
                         ::testing::Values(
                             // "２５６" by "２５６"
                             PastedSizes{"FullWidthDigits", L"\uFF12\uFF15\uFF16",
                                         L"\uFF12\uFF15\uFF16", kTextureOption, "187."},
                             // "−256" (U+2212 MINUS SIGN) by "256"
                             PastedSizes{"MinusSign",
                                         L"\u2212"
                                         L"256",
                                         L"256", kSpriteOption, "-128."},
                             // "−２５６" by "１２８"
                             PastedSizes{"MinusSignAndFullWidthDigits", L"\u2212\uFF12\uFF15\uFF16",
                                         L"\uFF11\uFF12\uFF18", kOldModelOption, "-64."}),
                         NameOf);

} // namespace
