// Image files given to the calculator, as a user gives them: named on the command line
// ("Open with", a file dropped on the program's icon) or dropped on its window. The sizes
// fill the fields and the estimate is computed; a file that gives no size is said so.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/dropped_files.h"
#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/message_box.h"
#include "tests/ui/driver/scratch_folder.h"
#include "tests/ui/driver/wait.h"
#include "tests/ui/driver/wide_text.h"
#include "tests/ui/driver/window_query.h"

#include "sample_images.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

constexpr wchar_t kCaption[] = L"Torvel Memory Consumption";
constexpr char kMessageCaption[] = "Tolvane";
constexpr wchar_t kOneAtATime[] =
    L"The calculator takes one image at a time: drop a single image file on it.\n\n"
    L"To add up the memory of many images or of a whole folder, use tolvane-report.";

std::wstring CaptionNaming(const std::wstring& fileName) {
    return fileName + L" - " + kCaption;
}

std::wstring CannotRead(const std::wstring& fileName, const std::wstring& reason) {
    return L"Tolvane cannot read the size of \"" + fileName + L"\": " + reason + L".";
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

// What the calculator shows: its caption, fields and kind.
struct Shown {
    std::wstring caption;
    std::string x;
    std::string y;
    std::string result;
    bool textureChosen;

    bool operator==(const Shown& other) const {
        return caption == other.caption && x == other.x && y == other.y && result == other.result &&
               textureChosen == other.textureChosen;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{\"" << Utf8(shown.caption) << "\", X \"" << shown.x << "\", Y \"" << shown.y
               << "\", result \"" << shown.result << "\", texture " << shown.textureChosen << "}";
}

Shown ShownBy(const ui::Calculator& calculator) {
    return {WideTextOf(calculator.Window()), calculator.Text(kSizeX), calculator.Text(kSizeY),
            calculator.Result(), calculator.IsChecked(kTextureOption)};
}

// The image files of a test, in a folder of their own.
class ImageFiles {
public:
    std::wstring Png(const std::wstring& name, std::uint32_t width, std::uint32_t height) const {
        return m_folder.Write(name, samples::Png(width, height));
    }
    std::wstring Write(const std::wstring& name, const std::string& bytes) const {
        return m_folder.Write(name, bytes);
    }
    // A name in the folder that no file has.
    std::wstring Missing(const std::wstring& name) const { return m_folder.Path() + L"\\" + name; }
    const ScratchFolder& Folder() const { return m_folder; }

private:
    ScratchFolder m_folder;
};

// The calculator started without a file; files are dropped on it.
class DropTest : public CalculatorTest {
protected:
    // Drops the files and waits until the calculator has handled the drop: a message box
    // came (returned), or the caption names the file.
    HWND Drop(const std::vector<std::wstring>& paths, const std::wstring& captionAfter = L"") {
        EXPECT_TRUE(DropFiles(Window(), paths)) << "the drop could not be made";
        if (!captionAfter.empty()) {
            EXPECT_TRUE(WaitUntil([&] { return WideTextOf(Window()) == captionAfter; }))
                << "caption \"" << Utf8(WideTextOf(Window())) << "\"";
            return nullptr;
        }
        return WaitForMessageBox(Process().Id(), kMessageCaption);
    }

    // The message box came, owned by the calculator and modal over it, with this text; it
    // is closed with its OK button.
    void ExpectMessage(HWND box, const std::wstring& text) const {
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(GetWindow(box, GW_OWNER), Window());
        EXPECT_FALSE(IsWindowEnabled(Window())) << "the calculator takes input under its message";
        EXPECT_EQ(Utf8(MessageBoxText(box)), Utf8(text));
        EXPECT_TRUE(CloseMessageBox(box));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(Window()) != FALSE; }));
    }

    ImageFiles m_files;
};

TEST_F(DropTest, OneImageFillsTheSizesComputesAsOkDoesAndNamesTheFile) {
    Calculator().Click(kTextureOption);
    Drop({m_files.Png(L"grass.png", 256, 256)}, CaptionNaming(L"grass.png"));
    EXPECT_EQ(Calculator().Text(kSizeX), "256");
    EXPECT_EQ(Calculator().Text(kSizeY), "256");
    EXPECT_EQ(Calculator().Result(), "187.");

    // Another kind, then "OK": the fields are still the image's, and so is the caption.
    Calculator().Click(kNewModelOption);
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "182.7200012");
    EXPECT_EQ(WideTextOf(Window()), CaptionNaming(L"grass.png"));

    // The next image replaces the first.
    Drop({m_files.Png(L"sky.png", 1024, 768)}, CaptionNaming(L"sky.png"));
    EXPECT_EQ(Calculator().Text(kSizeX), "1024");
    EXPECT_EQ(Calculator().Text(kSizeY), "768");
    EXPECT_EQ(Calculator().Result(), "2192.640015");
}

TEST_F(DropTest, WithNoKindChosenTheResultIsZero) {
    Drop({m_files.Png(L"icon.png", 1, 1)}, CaptionNaming(L"icon.png"));
    EXPECT_EQ(Calculator().Text(kSizeX), "1");
    EXPECT_EQ(Calculator().Text(kSizeY), "1");
    EXPECT_EQ(Calculator().Result(), "0.");
}

TEST_F(DropTest, EditingASizeByHandGivesTheCaptionBack) {
    for (int field : {kSizeX, kSizeY}) {
        SCOPED_TRACE(field == kSizeX ? "X" : "Y");
        Drop({m_files.Png(L"wall" + std::to_wstring(field) + L".png", 64, 32)},
             CaptionNaming(L"wall" + std::to_wstring(field) + L".png"));
        Activate();
        SendMessageA(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(field)), TRUE);
        ASSERT_TRUE(FocusComesTo(Control(field)));
        TypeText("1");
        EXPECT_TRUE(WaitUntil([&] { return WideTextOf(Window()) == kCaption; }))
            << "caption \"" << Utf8(WideTextOf(Window())) << "\"";
    }
}

TEST_F(DropTest, TwoFilesOrAFolderSayOneImageAtATimeAndChangeNothing) {
    Calculator().Click(kSpriteOption);
    Drop({m_files.Png(L"first.png", 16, 16)}, CaptionNaming(L"first.png"));
    const Shown before = ShownBy(Calculator());
    const std::vector<std::vector<std::wstring>> drops = {
        {m_files.Png(L"a.png", 8, 8), m_files.Png(L"b.png", 4, 4)},
        {m_files.Folder().MakeFolder(L"textures")},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(Utf8(drop.front()));
        ExpectMessage(Drop(drop), kOneAtATime);
        EXPECT_EQ(ShownBy(Calculator()), before);
    }
}

struct BadFile {
    const char* name;
    std::wstring fileName;
    std::string bytes; // empty: no such file
    std::wstring reason;
};

std::ostream& operator<<(std::ostream& out, const BadFile& file) {
    return out << file.name;
}

std::string BadFileName(const ::testing::TestParamInfo<BadFile>& file) {
    return file.param.name;
}

const BadFile kBadFiles[] = {
    {"Missing", L"gone.png", "", L"cannot open: no such file or folder"},
    {"NotAnImage", L"notes.txt", "Shopping: bread, milk.\r\n",
     L"not an image format this program reads"},
    {"Truncated", L"cut.png", samples::Png(64, 64).substr(0, 20), L"truncated PNG header"},
    {"ZeroWidth", L"empty.png", samples::Png(0, 64), L"the header gives a width of 0"},
};

class BadDropTest : public DropTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDropTest, SaysWhyAndLeavesFieldsKindAndCaptionAsTheyWere) {
    const BadFile& bad = GetParam();
    // The state after an earlier image and a new kind.
    Drop({m_files.Png(L"good.png", 128, 64)}, CaptionNaming(L"good.png"));
    Calculator().Click(kTextureOption);
    Calculator().Click(kComputeButton);
    ASSERT_EQ(Calculator().Result(), "23.375");
    const Shown before = ShownBy(Calculator());

    const std::wstring path =
        bad.bytes.empty() ? m_files.Missing(bad.fileName) : m_files.Write(bad.fileName, bad.bytes);
    ExpectMessage(Drop({path}), CannotRead(bad.fileName, bad.reason));
    EXPECT_EQ(ShownBy(Calculator()), before);
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "23.375") << "the kind changed";
}

INSTANTIATE_TEST_SUITE_P(Files, BadDropTest, ::testing::ValuesIn(kBadFiles), BadFileName);

// The calculator started with a command line.
class StartWithFileTest : public ::testing::Test {
protected:
    // Starts the calculator with the command line; false when its window did not appear.
    bool Start(const std::wstring& arguments) {
        SetCursorPos(0, 0);
        m_program = std::make_unique<Program>(TolvanePath(), arguments);
        return WaitUntil(
            [&] {
                for (HWND window : TopLevelWindows(m_program->Id())) {
                    if (GetDlgItem(window, kResultField) != nullptr) {
                        m_calculator = std::make_unique<ui::Calculator>(window);
                    }
                }
                return m_calculator != nullptr;
            },
            60000);
    }

    HWND Window() const { return m_calculator->Window(); }
    const ui::Calculator& Calculator() const { return *m_calculator; }
    bool CaptionBecomes(const std::wstring& caption) const {
        return WaitUntil([&] { return WideTextOf(Window()) == caption; });
    }

    ImageFiles m_files;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<ui::Calculator> m_calculator;
};

struct GoodFile {
    const char* name;
    std::wstring folder; // made under the test's folder; empty for none
    std::wstring fileName;
    std::string bytes;
    const char* x;
    const char* y;
};

std::ostream& operator<<(std::ostream& out, const GoodFile& file) {
    return out << file.name;
}

std::string GoodFileName(const ::testing::TestParamInfo<GoodFile>& file) {
    return file.param.name;
}

// A folder name that takes a path past the classic 260-character limit.
const std::wstring kDeepFolder = std::wstring(120, L'd') + L"\\" + std::wstring(120, L'e');

const GoodFile kGoodFiles[] = {
    {"Png", L"", L"tree.png", samples::Png(256, 128), "256", "128"},
    {"Dds", L"", L"bricks.dds", samples::Dds(1024, 512, 0, 0x55), "1024", "512"},
    {"LargestPng", L"", L"huge.png", samples::Png(2147483647u, 3), "2147483647", "3"},
    // Cyrillic, Chinese and accented Latin letters: none of them in one ANSI code page.
    {"NonAsciiName", L"", L"\u041A\u0438\u0440\u043F\u0438\u0447 \u7816 caf\u00E9.png",
     samples::Png(64, 32), "64", "32"},
    {"LongPath", kDeepFolder, L"deep image.png", samples::Png(40, 20), "40", "20"},
};

class StartWithGoodFileTest : public StartWithFileTest,
                              public ::testing::WithParamInterface<GoodFile> {};

TEST_P(StartWithGoodFileTest, FillsTheSizesAndNamesTheFileInTheCaption) {
    const GoodFile& file = GetParam();
    std::wstring folder;
    if (!file.folder.empty()) {
        const size_t split = file.folder.find(L'\\');
        m_files.Folder().MakeFolder(file.folder.substr(0, split));
        folder = file.folder + L"\\";
        m_files.Folder().MakeFolder(file.folder);
    }
    const std::wstring path = m_files.Write(folder + file.fileName, file.bytes);
    if (!file.folder.empty()) {
        ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));
    }
    ASSERT_TRUE(Start(Quoted(path))) << "the calculator did not appear";
    EXPECT_TRUE(CaptionBecomes(CaptionNaming(file.fileName)))
        << "caption \"" << Utf8(WideTextOf(Window())) << "\"";
    EXPECT_EQ(Calculator().Text(kSizeX), file.x);
    EXPECT_EQ(Calculator().Text(kSizeY), file.y);
    EXPECT_EQ(Calculator().Result(), "0.") << "no kind is chosen yet";
    EXPECT_TRUE(WaitForMessageBox(m_program->Id(), kMessageCaption, 0) == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, StartWithGoodFileTest, ::testing::ValuesIn(kGoodFiles),
                         GoodFileName);

class StartWithBadFileTest : public StartWithFileTest,
                             public ::testing::WithParamInterface<BadFile> {};

TEST_P(StartWithBadFileTest, SaysWhyThenOpensAsUsual) {
    const BadFile& bad = GetParam();
    const std::wstring path =
        bad.bytes.empty() ? m_files.Missing(bad.fileName) : m_files.Write(bad.fileName, bad.bytes);
    ASSERT_TRUE(Start(Quoted(path))) << "the calculator did not appear";
    HWND box = WaitForMessageBox(m_program->Id(), kMessageCaption);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(GetWindow(box, GW_OWNER), Window());
    EXPECT_EQ(Utf8(MessageBoxText(box)), Utf8(CannotRead(bad.fileName, bad.reason)));
    EXPECT_TRUE(CloseMessageBox(box));

    EXPECT_EQ(WideTextOf(Window()), kCaption);
    EXPECT_EQ(ShownBy(Calculator()), (Shown{kCaption, "", "", "", false}));
    EXPECT_EQ(Calculator().Estimate("256", "256", kTextureOption), "187.");
}

INSTANTIATE_TEST_SUITE_P(Files, StartWithBadFileTest, ::testing::ValuesIn(kBadFiles), BadFileName);

TEST_F(StartWithFileTest, TwoFilesSayOneImageAtATimeThenOpenAsUsual) {
    ASSERT_TRUE(Start(Quoted(m_files.Png(L"one.png", 8, 8)) + L" " +
                      Quoted(m_files.Png(L"two.png", 8, 8))));
    HWND box = WaitForMessageBox(m_program->Id(), kMessageCaption);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(Utf8(MessageBoxText(box)), Utf8(kOneAtATime));
    EXPECT_TRUE(CloseMessageBox(box));
    EXPECT_EQ(ShownBy(Calculator()), (Shown{kCaption, "", "", "", false}));
}

} // namespace
