#include "reference_text.h"

#include "tests/estimate/exact_decimal.h"

bool IsReferenceText(double value, const std::string& text) {
    return text == ReferenceText(value, false) || text == ReferenceText(value, true);
}
