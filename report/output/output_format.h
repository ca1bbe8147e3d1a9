#ifndef TOLVANE_REPORT_OUTPUT_OUTPUT_FORMAT_H
#define TOLVANE_REPORT_OUTPUT_OUTPUT_FORMAT_H

// The forms a report can be written in.

enum class OutputFormat {
    kTable,
    kCsv,
    kJson,
    kGithub,
    kGitlab,
    kAzure,
    kMarkdown,
    kJunit,
    kSarif,
    kRdjson,
    kHtml
};

#endif
