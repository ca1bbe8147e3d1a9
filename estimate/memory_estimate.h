#ifndef TOLVANE_ESTIMATE_MEMORY_ESTIMATE_H
#define TOLVANE_ESTIMATE_MEMORY_ESTIMATE_H

// The kind of use the user chose, held as one single-precision factor, and the memory
// estimate in kilobytes (1024 bytes) that it gives for an image of X by Y pixels.

// Factors the kind options store. 1.0 is a marker for the texture formula, not a multiplier.
constexpr float kTextureKindFactor = 1.0f;
constexpr float kSpriteKindFactor = 2.0f; // "Sprite" and "Old model" store the same factor
constexpr float kOldModelKindFactor = 2.0f;
// The single-precision value nearest 2.855, bit pattern 0x4036B852; it widens to
// exactly 2.8550000190734863, which shows in the results.
constexpr float kNewModelKindFactor = 2.855f;
constexpr float kNoKindFactor = 0.0f; // start state: nothing chosen yet

// The factor of the kind option clicked last; kNoKindFactor at start.
extern float g_kindFactor;

// Estimated kilobytes for an X by Y image of the kind whose factor is given. Defined for
// every pair of doubles: negative, fractional, infinite and NaN sizes included. Pure, so
// that a report may estimate on several threads.
double EstimateKilobytes(double x, double y, float kindFactor);

// The same for the kind in g_kindFactor, as the calculator's dialog asks.
double EstimateKilobytes(double x, double y);

#endif
