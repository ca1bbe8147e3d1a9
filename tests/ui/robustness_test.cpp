// Whatever is typed and however long it runs, the calculator stays alive, shows a short
// result and keeps its GDI and USER objects where they were.
#include "tests/ui/calculator_fixture.h"

#include "tests/ui/driver/object_counts.h"
#include "tests/ui/driver/wait.h"
#include "tests/ui/driver/window_query.h"

#include <string>

namespace {

using namespace ui;

// The longest text a size field takes.
constexpr size_t kFieldCapacity = 32767;

// Repeats the pattern and cuts the last copy to fit: "ab" to length 5 gives "ababa". The pattern
// must not be empty, or the loop would never end.
std::string Repeat(const std::string& pattern, size_t length) {
    std::string text;
    while (text.size() < length) {
        text += pattern;
    }
    text.resize(length);
    return text;
}

std::string Junk(size_t length) {
    // Every byte but NUL, in a scrambled order.
    std::string text(length, ' ');
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    unsigned state = 12345;
    for (char& c : text) {
        // Unsigned arithmetic wraps on overflow, which this generator relies on.
        state = state * 1103515245u + 12345u;
        // The remainder is 0 to 254, so adding 1 gives 1 to 255. A NUL would end the text early
        // when it is passed as a C string.
        c = static_cast<char>(1 + (state >> 16) % 255);
    }
    return text;
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct Filling {
    const char* name;
    std::string text;
};

std::string NameOf(const ::testing::TestParamInfo<Filling>& filling) {
    return filling.param.name;
}

class JunkTest : public CalculatorTest, public ::testing::WithParamInterface<Filling> {};

TEST_P(JunkTest, LeavesTheCalculatorAliveWithAShortResult) {
    const std::string& junk = GetParam().text;
    // Guards the lengths put together by hand below: "0." with 32764 zeros and a "1" is 2 + 32764
    // + 1 = 32767.
    ASSERT_EQ(junk.size(), kFieldCapacity);
    for (int kind : {kTextureOption, kSpriteOption, kNewModelOption}) {
        // Puts the junk into one field at a time with a valid 256 in the other, so each field's
        // reading is tried by itself: six computations per filling.
        for (int field : {kSizeX, kSizeY}) {
            Calculator().SetText(kSizeX, field == kSizeX ? junk : "256");
            Calculator().SetText(kSizeY, field == kSizeY ? junk : "256");
            Calculator().Click(kind);
            Calculator().Click(kComputeButton);
            // Fatal, because the steps that follow need a living program to answer them.
            ASSERT_TRUE(Process().IsRunning());
            const std::string result = Calculator().Result();
            EXPECT_FALSE(result.empty());
            EXPECT_LE(result.size(), 17u) << result;
        }
    }
    Calculator().SetText(kSizeX, "256");
    Calculator().SetText(kSizeY, "256");
    Calculator().Click(kTextureOption);
    Calculator().Click(kComputeButton);
    EXPECT_EQ(Calculator().Result(), "187.") << "the calculator still computes";
}

INSTANTIATE_TEST_SUITE_P(
    Fillings, JunkTest,
    ::testing::Values(Filling{"AllBytes", Junk(kFieldCapacity)},
                      Filling{"Digits", Repeat("9", kFieldCapacity)},
                      Filling{"HugeExponent", "1e" + Repeat("9", kFieldCapacity - 2)},
                      Filling{"TinyFraction", "0." + Repeat("0", kFieldCapacity - 3) + "1"},
                      Filling{"NegativeMaximum",
                              Repeat("-1.7976931348623157e308 ", kFieldCapacity)},
                      Filling{"NumberLikeNoise", Repeat("+-.eEdD0123456789 ,", kFieldCapacity)}),
    NameOf);

class ObjectCountTest : public CalculatorTest {
protected:
    ObjectCounts Count() {
        // Made at the first count and then kept, so one counter serves both the count before and
        // the count after.
        if (!m_counter) {
            m_counter = std::make_unique<ObjectCounter>(Window());
        }
        std::optional<ObjectCounts> counts = m_counter->Count();
        EXPECT_TRUE(counts.has_value()) << "the object probe did not answer";
        // The failure is already recorded by the EXPECT, so the test fails even if both counts
        // fall back to the same -1 values.
        return counts.value_or(ObjectCounts{-1, -1});
    }

    // Varies the input by round number alone, so every run is the same. Round 349 gives X = 12913
    // % 5000 = 2913, Y = 350 and kinds[1], the sprite. Every seventh round has junk in Y, and
    // since 7 and 4 share no factor, each kind meets it within 28 rounds.
    void Compute(int round) {
        static const int kinds[] = {kTextureOption, kSpriteOption, kOldModelOption,
                                    kNewModelOption};
        Calculator().SetText(kSizeX, std::to_string(round * 37 % 5000));
        Calculator().SetText(kSizeY, round % 7 == 0 ? "junk" : std::to_string(round + 1));
        Calculator().Click(kinds[round % 4]);
        Calculator().Click(kComputeButton);
    }

private:
    std::unique_ptr<ObjectCounter> m_counter;
};

TEST_F(ObjectCountTest, HundredsOfComputationsKeepTheObjectCounts) {
    // The first rounds create what stays for good: the brushes and pens of the controls'
    // first paintings and the system's cache of window device contexts.
    for (int round = 0; round < 50; ++round) {
        Compute(round);
    }
    const ObjectCounts before = Count();
    // Goes on from round 50 for 300 more rounds, so even one object lost per round would show up
    // as 300.
    for (int round = 50; round < 350; ++round) {
        Compute(round);
        ASSERT_LE(Calculator().Result().size(), 17u) << "round " << round;
    }
    ASSERT_TRUE(Process().IsRunning());
    // Demands equal counts, with no allowance for growth, which is why the warm-up has to come
    // before the first count.
    EXPECT_EQ(Count(), before);
}

TEST_F(ObjectCountTest, OpeningTheAboutBoxAHundredTimesKeepsTheObjectCounts) {
    auto openAndClose = [&] {
        HWND about = OpenAboutBox();
        ASSERT_NE(about, nullptr);
        // Posted, not sent, so the test doesn't wait inside the box's own closing.
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        // A modal box disables its owner, so the round ends only when the box is gone and the main
        // window takes input again; the next opening depends on both.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about) && IsWindowEnabled(Window()); }));
    };
    // Lets the first openings create whatever stays for good before the counts are taken.
    for (int round = 0; round < 5; ++round) {
        openAndClose();
    }
    const ObjectCounts before = Count();
    for (int round = 0; round < 100; ++round) {
        openAndClose();
        // An ASSERT inside the lambda leaves only the lambda, so the loop has to look for the
        // failure itself and stop.
        if (HasFatalFailure()) {
            FAIL() << "round " << round;
        }
    }
    ASSERT_TRUE(Process().IsRunning());
    EXPECT_EQ(Count(), before);
}

} // namespace
