// The size an image keeps under a cap on its longer side: both sides halved together, as an
// engine drops top mip levels, each rounding down and never below 1.

#include "report/rows/capped_size.h"

#include <gtest/gtest.h>

namespace {

TEST(CappedSize, HalvesBothSidesUntilTheLongerFits) {
    struct Case {
        std::uint64_t width, height, cap, cappedWidth, cappedHeight;
    };
    const Case cases[] = {
        {4096, 2048, 1024, 1024, 512},  // non-square, both sides over
        {3000, 1000, 1024, 750, 250},   // 3000 1500 750; 1000 500 250
        {1, 5000, 1024, 1, 625},        // 5000 2500 1250 625; 1 stays 1
        {5000, 3, 1024, 625, 1},        // 3 1 0 -> 1
        {1025, 1025, 1024, 512, 512},   // one pixel over halves
        {1023, 777, 1024, 1023, 777},   // already within
        {1024, 1024, 1024, 1024, 1024}, // exactly the cap
        {999, 333, 100, 62, 20},        // odd: 499 249 124 62; 166 83 41 20
        {7, 7, 1, 1, 1},                // to a single pixel
    };
    for (const Case& c : cases) {
        const PixelSize capped = CappedSize({c.width, c.height}, c.cap);
        EXPECT_EQ(capped.width, c.cappedWidth) << c.width << "x" << c.height << " under " << c.cap;
        EXPECT_EQ(capped.height, c.cappedHeight)
            << c.width << "x" << c.height << " under " << c.cap;
    }
}

} // namespace
