#ifndef TOLVANE_TESTS_FUZZ_REFERENCE_TEXT_H
#define TOLVANE_TESTS_FUZZ_REFERENCE_TEXT_H

#include <string>

// Whether text is the result text the rules give for the finite value's exact decimal
// expansion (either one, when that expansion is an exact tie of the first rounding).
bool IsReferenceText(double value, const std::string& text);

#endif
