/*
 * Words a finished BudgetCheck for people. CheckText joins the measure, ValueText and LimitText,
 * and VerdictLine and NamedCheckText put the budget's name and source in front when it came from a
 * file. Whether a budget is exceeded is read from the check and not decided again; the value is
 * instead rounded so that the printed numbers agree with it.
 */
#include "report/budgets/verdict_text.h"

#include "report/text/number_format.h"

#include <charconv>
#include <cmath>

namespace {

struct Unit {
    std::string name;
    double kilobytes = 1;
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The unit a SIZE was written in, spelled as the help spells it; KB for a bare number.
Unit WrittenUnit(const std::string& written) {
    std::string unit;
    // Reads backwards to the first space or digit, so "48 MiB" and "48mib" both give "mib", and a
    // bare number gives an empty unit.
    for (std::size_t i = written.size();
         i > 0 && written[i - 1] != ' ' && !(written[i - 1] >= '0' && written[i - 1] <= '9'); --i)
        unit.insert(unit.begin(), Lower(written[i - 1]));
    const bool binary = unit.size() == 3;
    if (unit == "mb" || unit == "mib")
        return {binary ? "MiB" : "MB", 1024.0};
    if (unit == "gb" || unit == "gib")
        return {binary ? "GiB" : "GB", 1024.0 * 1024.0};
    return {unit == "kib" ? "KiB" : "KB", 1};
}

// No unit was typed for a percentage, so the size of its limit picks one: 1536 KB is shown in MiB,
// as 1.5. The absolute value lets a negative limit scale the same way.
Unit UnitOfPercentLimit(double limit) {
    if (std::fabs(limit) < 1024.0)
        return {"KiB", 1};
    if (std::fabs(limit) < 1024.0 * 1024.0)
        return {"MiB", 1024.0};
    return {"GiB", 1024.0 * 1024.0};
}

Unit UnitOf(const BudgetCheck& check) {
    if (check.limitPercent)
        return UnitOfPercentLimit(check.limit);
    return WrittenUnit(check.limitWritten);
}

// The shortest text that reads back to the value, never in exponent form ("200000").
std::string ShortestFixed(double value) {
    // Room for the 309 digits that the largest double has in fixed form.
    char buffer[400];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

// value in the unit, on the side of limit that check.over says.
std::string Rounded(double value, double limit, const Unit& unit, bool over) {
    const double amount = value / unit.kilobytes;
    const double bound = limit / unit.kilobytes;
    if (!std::isfinite(amount))
        return ShortestDecimal(value) + " KB";
    // Adds decimals until the rounded value falls on the right side of the limit. 24580 KB against
    // 24 MiB is 24.0039 MiB: one or two decimals would show 24.0 or 24.00, not above 24, so three
    // are used and it reads "24.004 MiB".
    for (int decimals = 1; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double shown = std::round(amount * scale) / scale;
        if ((shown > bound) == over)
            return Fixed(amount, decimals) + " " + unit.name;
    }
    // Six decimals still contradict the verdict, so the amount is written unrounded.
    return ShortestDecimal(amount) + " " + unit.name;
}

bool InPixels(const BudgetCheck& check) {
    return check.measure == BudgetCheck::Measure::kMaxSide;
}

} // namespace

std::string LimitText(const BudgetCheck& check) {
    if (check.limitPercent) {
        const std::string percent = check.limitWritten.empty()
                                        ? ShortestFixed(*check.limitPercent) + "%"
                                        : check.limitWritten;
        // A limit of 5% on a baseline of 30720 KB is 1536 KB and reads "5% of the baseline (1.5
        // MiB)".
        const Unit unit = UnitOf(check);
        return percent + " of the baseline (" + Fixed(check.limit / unit.kilobytes, 1) + " " +
               unit.name + ")";
    }
    if (!check.limitWritten.empty())
        return check.limitWritten;
    return InPixels(check) ? std::to_string(check.limitPixels) + " px"
                           : ShortestFixed(check.limit) + " KB";
}

std::string ValueText(const BudgetCheck& check) {
    if (InPixels(check))
        return std::to_string(check.valuePixels) + " px";
    return Rounded(check.value, check.limit, UnitOf(check), check.over);
}

std::string CheckText(const BudgetCheck& check) {
    std::string text = MeasureName(check.measure);
    if (check.measure == BudgetCheck::Measure::kFolder)
        text += " " + check.name;
    text += " " + ValueText(check) + (check.over ? " > " : " <= ") + LimitText(check);
    // The path belongs to the widest file only; others over the limit are not named here.
    if (InPixels(check) && check.over && !check.widestPath.empty())
        text += " (" + check.widestPath + ")";
    return text;
}

std::string VerdictLine(const BudgetCheck& check) {
    std::string line = check.severity == Severity::kWarning ? "warning: " : "";
    line += "budget exceeded: ";
    // An empty source file means the command line, where the check's text stands without a name.
    if (!check.source.file.empty())
        line += check.name + " (" + StatedAtText(check.source) + "): ";
    return line + CheckText(check);
}

std::string NamedCheckText(const BudgetCheck& check) {
    return (check.source.file.empty() ? "" : check.name + ": ") + CheckText(check);
}
