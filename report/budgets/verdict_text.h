#ifndef TOLVANE_REPORT_VERDICT_TEXT_H
#define TOLVANE_REPORT_VERDICT_TEXT_H

// The texts people read of a budget's check, made here for every human output (table,
// verdict lines, GitHub annotations, markdown, the page) so that they all say the same. The
// machine outputs keep the exact numbers.
//
// The limit is shown as it was written ("24 MiB", "2048 px", "5%"). A value in kilobytes is
// shown in the unit of its limit as written (KB, MB, GB, KiB, MiB or GiB; for a limit in
// percent, the unit that keeps the limit under 1024) with one decimal, and with more only
// when one would put it on the wrong side of its limit: "115.6 MiB > 24 MiB",
// "1024.01 KB > 1024 KB". Pixels are whole numbers.

#include "report/budgets/budgets.h"

#include <string>

// "24 MiB", "2048 px", or for a limit in percent "5% of the baseline (1.6 KiB)".
std::string LimitText(const BudgetCheck& check);

// "115.6 MiB", "2049 px".
std::string ValueText(const BudgetCheck& check);

// The measure, the folder of a folder budget, the value, how it compares and the limit:
// "total 115.6 MiB > 24 MiB", "folder art/ui 748.0 KB <= 1 MiB",
// "max-side 4096 px > 2048 px (art/big.png)" (the widest file, when over).
std::string CheckText(const BudgetCheck& check);

// The same, after the name of a budget of the budget file: "UI: total 2.1 MiB > 2 MiB";
// what the page shows of each budget.
std::string NamedCheckText(const BudgetCheck& check);

// The line on standard error for a check that is over, without the program's name:
// "budget exceeded: total 2048.5 KB > 2 MiB", or for a budget of the budget file
// "budget exceeded: UI (tolvane.toml:9): total 2.1 MiB > 2 MiB"; "warning: " first when its
// severity is warning.
std::string VerdictLine(const BudgetCheck& check);

#endif
