# Turns tolvane-report's --help into its man page (roff, man macros), section by section,
# so that the page says what the help says:
#   the lines before "Usage:"        NAME, and DESCRIPTION when there are several
#   Usage: ...                       SYNOPSIS
#   TITLE: then "  TERM  text" lines a section of its options, one tagged entry each
#   TITLE (no colon) then its lines  a section of its own: "  TERM  text" lines are tagged
#                                    entries, more deeply indented ones kept as they are,
#                                    the others one filled paragraph
# Usage: tolvane-report --help | awk -v version="tolvane-report 1.0.0.1" -f help-to-man.awk

function escape(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    return text
}

function text_line(text) {
    text = escape(text)
    if (text ~ /^[.']/)
        text = "\\&" text
    print text
}

# "-k,--kind KIND" -> bold names, italic metavariable.
function term(text,    words, count, i, result) {
    count = split(text, words, " ")
    result = "\\fB" escape(words[1]) "\\fR"
    gsub(/,/, "\\fR, \\fB", result)
    for (i = 2; i <= count; i++)
        result = result " \\fI" escape(words[i]) "\\fR"
    return result
}

function end_block() {
    if (block == "verbatim")
        print ".fi\n.RE"
    block = ""
}

BEGIN {
    print ".TH TOLVANE\\-REPORT 1 \"\" \"" escape(version) "\" \"User Commands\""
    part = "head"
}

part == "head" && /^Usage: / {
    print ".SH NAME"
    sub(/^[^ :]+: */, "", description)
    text_line("tolvane-report - " description)
    print ".SH SYNOPSIS"
    sub(/^Usage: /, "")
    print term($0)
    part = "body"
    next
}
part == "head" {
    if ($0 != "")
        description = description (description == "" ? "" : " ") $0
    next
}

/^$/ { end_block(); next }

# A section's title: at the left edge.
/^[^ ]/ {
    end_block()
    title = $0
    options_group = sub(/:$/, "", title)
    # Upper case as man pages write it, but not a parenthesis: "RULES FILE (--rules)".
    parenthesis = index(title, " (")
    if (parenthesis > 0)
        title = toupper(substr(title, 1, parenthesis - 1)) substr(title, parenthesis)
    else
        title = toupper(title)
    print ".SH \"" escape(title) "\""
    next
}

# A tagged entry: a term, two or more blanks, its text ("  -q,--quiet    No progress
# line", "  2  usage error"); or in a group of options (a title with ':'), a term alone,
# its text on the lines below.
/^  [^ ]/ && (/^  [^ ]+( [^ ]+)*  +[^ ]/ || options_group) {
    end_block()
    entry = substr($0, 3)
    split(entry, columns, /  +/)
    print ".TP"
    print term(columns[1])
    if (length(columns[2]) > 0)
        text_line(substr(entry, index(entry, columns[2])))
    block = "entry"
    next
}

# Text under an entry, or a paragraph's next line.
/^   *[^ ]/ && block != "verbatim" && !/^    / {
    if (block == "")
        print ".PP"
    block = block == "" ? "paragraph" : block
    line = $0
    sub(/^ +/, "", line)
    text_line(line)
    next
}
/^    / && block == "entry" {
    line = $0
    sub(/^ +/, "", line)
    text_line(line)
    next
}
/^    / {
    if (block != "verbatim") {
        end_block()
        print ".RS 2\n.nf"
        block = "verbatim"
    }
    text_line(substr($0, 5))
    next
}
