/*
 * Checks the arithmetic that decides where a dialog appears: centring a window in an area,
 * centring a box over its owner within the work area, and telling from a dialog template whether
 * its position is still open. The placement cases are plain sizes and rectangles, so no window is
 * created. The template cases run on bytes assembled in memory in both template formats, and then
 * on the two real templates in the resources of the test program.
 */
#include "framework/dialog_placement.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The area gives its left, top, right and bottom edges, the window its width and height; the
// expected point is the window's top left corner.
struct AreaCase {
    const char* what;
    SIZE window;
    RECT area;
    POINT expected;
};

class CentreInAreaTest : public testing::TestWithParam<AreaCase> {};

// The centre of the area and half the window are truncated separately. For 365 in 1024 that is 512
// - 182 = 330, where halving the difference of 659 would give 329. For the area from -1023 to 0 it
// is -511 - 50 = -561.
TEST_P(CentreInAreaTest, PutsTheWindowCentreOnTheAreaCentre) {
    const AreaCase& c = GetParam();
    const POINT position = CentreInArea(c.window, c.area);
    EXPECT_EQ(position.x, c.expected.x) << c.what;
    EXPECT_EQ(position.y, c.expected.y) << c.what;
}

// Halves are truncated toward zero, which differs from flooring left of the origin.
INSTANTIATE_TEST_SUITE_P(
    Placement, CentreInAreaTest,
    testing::Values(
        AreaCase{"even screen, odd window", {365, 197}, {0, 0, 1024, 768}, {330, 286}},
        AreaCase{"work area beside a taskbar", {100, 50}, {60, 0, 1024, 740}, {492, 345}},
        AreaCase{
            "odd area left of the primary monitor", {101, 51}, {-1023, -767, 0, 0}, {-561, -408}},
        AreaCase{"window larger than the area", {1200, 900}, {0, 0, 1024, 768}, {-88, -66}}));

// The owner is given by its edges in the same coordinates as the work area, and may lie partly
// outside it.
struct OwnerCase {
    const char* what;
    RECT owner;
    POINT expected;
};

class CentreOverOwnerTest : public testing::TestWithParam<OwnerCase> {};

// A 314 x 101 box over owners of 365 x 197 in a 1024 x 768 work area.
TEST_P(CentreOverOwnerTest, CentresOverTheOwnerAndStaysInsideTheWorkArea) {
    const OwnerCase& c = GetParam();
    const RECT workArea{0, 0, 1024, 768};
    const POINT position = CentreOverOwner({314, 101}, c.owner, workArea);
    EXPECT_EQ(position.x, c.expected.x) << c.what;
    EXPECT_EQ(position.y, c.expected.y) << c.what;
}

// The owner in the middle has its centre at (512, 384), less half the box (157, 50): (355, 334).
// Past the right edge the centred position would be 1082 - 157 = 925, which is held at 1024 - 314
// = 710; the lowest top is 768 - 101 = 667.
INSTANTIATE_TEST_SUITE_P(
    Placement, CentreOverOwnerTest,
    testing::Values(OwnerCase{"owner in the middle", {330, 286, 695, 483}, {355, 334}},
                    OwnerCase{"owner past the right edge", {900, 286, 1265, 483}, {710, 334}},
                    OwnerCase{"owner past the left edge", {-300, 286, 65, 483}, {0, 334}},
                    OwnerCase{"owner past the top edge", {330, -150, 695, 47}, {355, 0}},
                    OwnerCase{"owner past the bottom edge", {330, 700, 695, 897}, {355, 667}},
                    OwnerCase{
                        "owner in the bottom right corner", {1000, 740, 1365, 937}, {710, 667}}));

// Here the limits contradict each other: the right and bottom edges would ask for (-176, -132).
// The left and top limits must win, so they have to be applied last.
TEST(CentreOverOwner, KeepsTheTopLeftCornerVisibleWhenTheBoxIsLargerThanTheWorkArea) {
    const POINT position = CentreOverOwner({1200, 900}, {330, 286, 695, 483}, {0, 0, 1024, 768});
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
}

// Builds the fixed part of a dialog template; the rest (menu, class, caption) is empty.
std::vector<unsigned char> DialogTemplate(bool extended, DWORD style, short x, short y) {
    std::vector<unsigned char> bytes;
    // Appends the raw bytes of a value, so the type written at each call sets the width of the
    // field.
    auto put = [&bytes](const auto& value) {
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof value);
    };
    if (extended) {
        // The extended format opens with version 1 and the signature 0xFFFF, and puts the style
        // after the help id and the extended style. The older format starts with the style.
        put(WORD{1});
        put(WORD{0xFFFF});
        put(DWORD{0}); // help id
        put(DWORD{0}); // extended style
        put(style);
    } else {
        put(style);
        put(DWORD{0}); // extended style
    }
    put(WORD{0}); // no controls
    put(x);
    put(y);
    put(short{100});
    put(short{50});
    put(WORD{0});
    put(WORD{0});
    put(WORD{0});
    return bytes;
}

TEST(TemplateLeavesPlacementOpen, OnlyAtTheOriginWithoutPlacementStyles) {
    const DWORD plain = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    // The formats keep the style at offset 0 or 12 and the position at offset 10 or 18, so reading
    // one as the other would miss both.
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "DLGTEMPLATEEX" : "DLGTEMPLATE");
        // The temporary vector lives until the call has returned, which keeps the pointer from
        // data() valid.
        EXPECT_TRUE(TemplateLeavesPlacementOpen(DialogTemplate(extended, plain, 0, 0).data()));
        EXPECT_FALSE(TemplateLeavesPlacementOpen(DialogTemplate(extended, plain, 10, 0).data()));
        EXPECT_FALSE(TemplateLeavesPlacementOpen(DialogTemplate(extended, plain, 0, 7).data()));
        // Each style is added alone and at the origin, so it is the only reason for the refusal.
        for (const DWORD placement :
             {DWORD{DS_CENTER}, DWORD{DS_CENTERMOUSE}, DWORD{DS_ABSALIGN}}) {
            EXPECT_FALSE(TemplateLeavesPlacementOpen(
                DialogTemplate(extended, plain | placement, 0, 0).data()));
        }
    }
}

TEST(TemplateLeavesPlacementOpen, HoldsForBothOfTheProgramsTemplates) {
    for (const UINT id : {UINT{IDD_MAIN}, UINT{IDD_ABOUT}}) {
        // A null module means the running executable, so both templates must be linked into the
        // test program.
        const HRSRC resource = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG);
        ASSERT_NE(resource, nullptr) << id;
        EXPECT_TRUE(TemplateLeavesPlacementOpen(::LockResource(::LoadResource(nullptr, resource))))
            << id;
    }
}

} // namespace
