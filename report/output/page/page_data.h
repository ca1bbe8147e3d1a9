#ifndef TOLVANE_REPORT_PAGE_PAGE_DATA_H
#define TOLVANE_REPORT_PAGE_PAGE_DATA_H

// The report's data as the HTML page reads it: one compact JSON object, safe inside a
// <script type="application/json"> element, the same bytes for the same files.
//
// Folders are a table of [parent, name] (parent -1 for a top folder), so that a file names
// its folder by index. A file is an array whose members "fields" names in order: folder,
// name, format, width, height, kind, shown, fileBytes, notes, with format, kind and notes
// indices into their own tables, and last the exact kilobytes, only when the calculator's
// text does not read back to them. A max-side budget lists the files it found over by
// index ("filesOver"); a budget that counts one folder whole names it ("folder"). A
// comparison ("baseline") names added and changed files by index, removed ones by path, and
// the commit it was made with ("base": ref, commit, mergeBase) when it was. With --what-if,
// "whatIf" holds maxSide, "folders" as [path, now, capped, saving] largest saving first and
// "total" as [now, capped, saving]; with --duplicates, "duplicates" holds each group as
// [paths, each, wasted], largest waste first. Their sizes are the texts the other outputs
// write. Paths use '/' on every system.

#include "report/output/json_string.h"
#include "report/output/report_data.h"
#include "report/output/text_output.h"

#include <string>
#include <string_view>

void WritePageData(const ReportData& data, TextOutput& out);

#endif
