// Computing estimates: the kind options, the "OK" button and the result field.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/keyboard.h"
#include "tests/ui/driver/wait.h"

#include <string>

namespace {

using namespace ui;

TEST_F(CalculatorTest, TheRoadOfOneRequestShows187) {
    // As a user does it: Tab to the size fields and type, click the kind, click "OK".
    Activate();
    PressKeys({VK_TAB});
    PressKeys({VK_TAB});
    ASSERT_TRUE(FocusComesTo(Control(kSizeX)));
    TypeText("256");
    PressKey(VK_TAB);
    ASSERT_TRUE(FocusComesTo(Control(kSizeY)));
    TypeText("256");
    // Typed keys are only queued for the program, so the field typed last is polled. The keys
    // arrive in order: once the second size is complete, the first is too and can be read at once.
    ASSERT_TRUE(WaitUntil([&] { return Calculator().Text(kSizeY) == "256"; }));
    EXPECT_EQ(Calculator().Text(kSizeX), "256");

    Calculator().Click(kTextureOption);
    EXPECT_EQ(Calculator().Result(), "") << "choosing a kind computes nothing";
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "187.");
    EXPECT_EQ(Calculator().Text(kSizeX), "256") << "the sizes stay as typed";
    EXPECT_EQ(Calculator().Text(kSizeY), "256");
}

// With no kind chosen the result is zero, whether the size fields are untouched or filled in.
TEST_F(CalculatorTest, OkBeforeAnyKindIsChosenShowsZero) {
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "0.");
    Calculator().SetText(kSizeX, "256");
    Calculator().SetText(kSizeY, "256");
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "0.");
}

// One case: the two sizes as typed, the identifier of the kind option to click, and the exact
// result text, trailing point included.
struct Estimate {
    const char* x;
    const char* y;
    int kind;
    const char* result;
};

class EstimateTest : public CalculatorTest, public ::testing::WithParamInterface<Estimate> {};

TEST_P(EstimateTest, ShowsTheResultText) {
    const Estimate& e = GetParam();
    EXPECT_EQ(Calculator().Estimate(e.x, e.y, e.kind), e.result);
}

// The finite results are the product of the sizes times a factor for the kind: a sprite of 256 x
// 256 gives 128, so 1024 x 768, twelve times the area, gives 1536, and 3 x 7 for an old model
// gives 21 / 512. Text that starts with no number counts as zero. 1e400 overflows to infinity, and
// infinity times 0 is not a number, shown as -1.#IND.
INSTANTIATE_TEST_SUITE_P(
    KindsAndSizes, EstimateTest,
    ::testing::Values(Estimate{"256", "256", kSpriteOption, "128."},
                      Estimate{"256", "256", kOldModelOption, "128."},
                      Estimate{"256", "256", kNewModelOption, "182.7200012"},
                      Estimate{"128", "64", kTextureOption, "23.375"},
                      Estimate{"1", "1", kTextureOption, "2.853393555e-003"},
                      Estimate{"1024", "768", kSpriteOption, "1536."},
                      Estimate{"3", "7", kOldModelOption, "4.1015625e-002"},
                      Estimate{"1024", "768", kNewModelOption, "2192.640015"},
                      Estimate{"512", "512", kNewModelOption, "730.8800049"},
                      // The sizes are read as the user typed them, blanks and units included.
                      Estimate{"  256px", "2.56e2", kTextureOption, "187."},
                      Estimate{"abc", "256", kTextureOption, "0."},
                      Estimate{"", "", kSpriteOption, "0."},
                      Estimate{"-256", "256", kSpriteOption, "-128."},
                      Estimate{"1e400", "1", kSpriteOption, "1.#INF"},
                      Estimate{"1e400", "0", kTextureOption, "-1.#IND"}));

TEST_F(CalculatorTest, ChoosingAKindChangesNoFieldAndChecksOnlyThatOption) {
    Calculator().SetText(kSizeX, "256");
    Calculator().SetText(kSizeY, "128");
    const int options[] = {kTextureOption, kSpriteOption, kOldModelOption, kNewModelOption};
    for (int chosen : options) {
        Calculator().Click(chosen);
        // Looks at all four options after each click, so that one left checked from the round
        // before is noticed.
        for (int option : options) {
            EXPECT_EQ(Calculator().IsChecked(option), option == chosen)
                << "option " << option << " after clicking " << chosen;
        }
        EXPECT_EQ(Calculator().Text(kSizeX), "256");
        EXPECT_EQ(Calculator().Text(kSizeY), "128");
        EXPECT_EQ(Calculator().Result(), "");
    }
}

TEST_F(CalculatorTest, ANewKindShowsOnlyAfterOk) {
    EXPECT_EQ(Calculator().Estimate("256", "256", kTextureOption), "187.");
    Calculator().Click(kSpriteOption);
    EXPECT_EQ(Calculator().Result(), "187.");
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "128.");
    // Back to the texture formula: only the kind clicked last counts.
    Calculator().Click(kNewModelOption);
    Calculator().Click(kTextureOption);
    // The field still shows 128. at this point, so 187. can only come from a new computation with
    // the kind clicked last.
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "187.");
}

// Enter presses the push button that has the focus, and one Tab leads from Quit to "OK". Sizes are
// set but no kind is, so the result to wait for is 0. and not the empty text the field starts
// with.
TEST_F(CalculatorTest, EnterOnTheFocusedOkButtonComputesAndDoesNotQuit) {
    Calculator().SetText(kSizeX, "128");
    Calculator().SetText(kSizeY, "64");
    Activate();
    ASSERT_TRUE(FocusComesTo(Control(kQuitButton)));
    PressKey(VK_TAB);
    ASSERT_TRUE(FocusComesTo(Control(kComputeButton)));
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return Calculator().Result() == "0."; }));
    // Checked only after the result has appeared, when the Enter key has been handled.
    EXPECT_TRUE(Process().IsRunning());
}

} // namespace
