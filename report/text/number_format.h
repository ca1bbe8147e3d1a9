#ifndef TOLVANE_REPORT_NUMBER_FORMAT_H
#define TOLVANE_REPORT_NUMBER_FORMAT_H

// Numbers as the report writes them, independent of any locale.

#include <string>

// The shortest decimal that reads back to the same double ("187", "370.1376953125",
// "1e+16"); valid as a JSON number for every finite value.
std::string ShortestDecimal(double value);

// The calculator's text of an estimate ("187.", "2.853393555e-003").
std::string ShownText(double kilobytes);

// A size for a person, in the largest binary unit that keeps a whole number before the
// point, with one decimal: "512 B", "187.0 KiB", "1.2 MiB", "3.0 GiB".
std::string ReadableSize(double kilobytes);

#endif
