#include "estimate/memory_estimate.h"

#include "estimate/double_bits.h"

#include <cfloat>

// The estimate is exact to the last bit only with IEEE double arithmetic as written.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error "doubles must be evaluated in double precision (SSE2), not x87 extended precision"
#endif
#ifdef __FAST_MATH__
#error "fast-math changes the estimate's rounding"
#endif

float g_kindFactor = kNoKindFactor;

namespace {

constexpr double kBytesToKilobytes = 0.0009765625; // 1/1024, exact
constexpr double kTextureBaseFactor = 2.875;       // 23/8
constexpr double kTextureExtraFactor = 0.046875;   // 3/64

// Results are reported with x86's default NaN on every processor, so that the result
// text does not depend on the hardware.
double DefaultNaN() {
    return double_bits::FromBits(double_bits::kDefaultNaN);
}

} // namespace

double EstimateKilobytes(double x, double y, float kindFactor) {
    double estimate;
    if (kindFactor == kTextureKindFactor) {
        // Two terms, each rounded on its own; one product with 2.921875 differs in the
        // last bit for many fractional sizes.
        const double extra = x * y * kTextureExtraFactor;
        const double base = x * y * kTextureBaseFactor;
        estimate = (base + extra) * kBytesToKilobytes;
    } else {
        estimate = x * y * static_cast<double>(kindFactor) * kBytesToKilobytes;
    }
    return estimate != estimate ? DefaultNaN() : estimate;
}

double EstimateKilobytes(double x, double y) {
    return EstimateKilobytes(x, y, g_kindFactor);
}
