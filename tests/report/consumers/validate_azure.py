#!/usr/bin/env python3
"""Reads Azure Pipelines logging commands as the agent reads them.

Every line must be one "##vso[task.logissue PROPERTIES]MESSAGE" command, PROPERTIES being
"key=value;" pairs of the issue's documented keys (type error or warning, sourcepath,
linenumber, columnnumber, code), whose values hold no raw ';', ']', CR or LF, and MESSAGE no
raw CR or LF. The escapes are those of the agent: %3B, %5D, %0D and %0A in values, %0D and
%0A in a message, then %AZP25 for '%' in both.

Usage: validate_azure.py LOG...  Exit status 0 when every line is a valid command, 1
otherwise (each error on stderr)."""
import re
import sys

COMMAND = re.compile(r"##vso\[task\.logissue ((?:[a-z]+=[^;\]\r\n]*;)+)\]([^\r\n]*)")
KEYS = {"type", "sourcepath", "linenumber", "columnnumber", "code"}


def unescaped(text, value):
    mappings = [("%3B", ";"), ("%0D", "\r"), ("%0A", "\n"), ("%5D", "]")] if value else \
        [("%0D", "\r"), ("%0A", "\n")]
    for escape, character in mappings:
        text = text.replace(escape, character)
    return text.replace("%AZP25", "%")


def issues(text):
    """The (properties, message) of each line, unescaped, and the errors found."""
    found, errors = [], []
    if text and not text.endswith("\n"):
        errors.append("the last line does not end")
    # The agent reads lines as ended by LF, or CR LF.
    for number, line in enumerate(text.split("\n")[:-1] if text else [], 1):
        line = line[:-1] if line.endswith("\r") else line
        match = COMMAND.fullmatch(line)
        if not match:
            errors.append(f"line {number}: not a task.logissue command: {line!r}")
            continue
        properties = {}
        for pair in match.group(1).split(";")[:-1]:
            key, value = pair.split("=", 1)
            if key not in KEYS or key in properties:
                errors.append(f"line {number}: key {key!r} unknown or twice")
            properties[key] = unescaped(value, True)
        if properties.get("type") not in ("error", "warning"):
            errors.append(f"line {number}: type {properties.get('type')!r}")
        if "linenumber" in properties and not re.fullmatch(r"[1-9][0-9]*",
                                                           properties["linenumber"]):
            errors.append(f"line {number}: linenumber {properties['linenumber']!r}")
        found.append((properties, unescaped(match.group(2), False)))
    return found, errors


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    failed = False
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8", newline="") as f:
            for error in issues(f.read())[1]:
                print(f"{path}: {error}", file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
