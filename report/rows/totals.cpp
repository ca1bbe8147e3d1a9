#include "report/rows/totals.h"

Totals AddUp(const std::vector<FileRow>& rows) {
    Totals totals;
    for (const FileRow& row : rows) {
        if (!row.WasRead())
            continue;
        totals.all.Add(row.kilobytes);
        totals.Of(row.kind).Add(row.kilobytes);
    }
    return totals;
}
