#ifndef TOLVANE_ESTIMATE_NUMBER_TEXT_H
#define TOLVANE_ESTIMATE_NUMBER_TEXT_H

// The only conversions between number texts and numbers in the program. Both are pure,
// locale-free (the decimal point is always ".") and total: they never fail.

// Longest result text, without its terminating NUL ("-1.797693135e+308").
constexpr int kResultTextMaxLength = 17;
// Smallest buffer FormatResultText may be given.
constexpr int kResultTextBufferSize = kResultTextMaxLength + 1;

// Reads a size typed by the user: leading blanks, then the longest prefix that is a
// decimal number with an optional sign and an exponent introduced by e, E, d or D.
// Everything after it is ignored; a text with no number reads as +0. The value is the
// exact decimal rounded to the nearest double, ties to even, overflowing to infinity
// and underflowing through the subnormals to zero.
double ParseSize(const char* text);

// Writes the estimate with ten significant digits, fixed form from 0.1 up to 10^10 and
// exponential form ("1.23456789e+010") otherwise, trailing fraction zeros stripped
// ("187."). Infinities and NaNs read "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "1.#SNAN".
// The buffer must hold kResultTextBufferSize bytes; the text is NUL-terminated and at
// most kResultTextMaxLength characters long. Returns the buffer.
char* FormatResultText(double value, char* buffer);

#endif
