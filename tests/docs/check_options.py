#!/usr/bin/env python3
"""The help and the reference name the same options: every option of the program's --help
is in the option list of docs/report.md (the code block under its "## Options" heading),
and every option of that list is in --help.

  check_options.py PROGRAM REPORT-MD"""

import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


def names(term):
    """'-k,--kind KIND' or '-k, --kind KIND' -> {'-k', '--kind'}."""
    return set(OPTION.findall(term))


def option_lines(lines):
    """The names on the lines that start an option (indented by at most four spaces, then
    '-'), from the term before two spaces; the deeper lines go on describing one."""
    found = set()
    for line in lines:
        if re.match(r"^ {1,4}-", line):
            found |= names(re.split(r" {2,}", line.strip())[0])
    return found


def help_options(program):
    text = subprocess.run([program, "--help"], check=True, capture_output=True,
                          text=True).stdout
    lines = text.splitlines()
    start = lines.index("Options:")
    end = lines.index("", start) if "" in lines[start:] else len(lines)
    return option_lines(lines[start + 1:end])


def documented_options(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    start = lines.index("## Options")
    opening = next(i for i in range(start, len(lines)) if lines[i].startswith("```"))
    closing = next(i for i in range(opening + 1, len(lines)) if lines[i].startswith("```"))
    return option_lines(lines[opening + 1:closing])


def main():
    in_help = help_options(sys.argv[1])
    in_docs = documented_options(sys.argv[2])
    failed = False
    if not in_help:
        print("--help lists no option", file=sys.stderr)
        failed = True
    for option in sorted(in_help - in_docs):
        print(f"{option}: in --help, not in {sys.argv[2]}", file=sys.stderr)
        failed = True
    for option in sorted(in_docs - in_help):
        print(f"{option}: in {sys.argv[2]}, not in --help", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
