#!/usr/bin/env python3
"""The `files:` pattern of .pre-commit-hooks.yaml: the budget file, .gitignore (what git
ignores is left out of the walk) and every image extension tolvane-report takes, in any
case, as its --help lists them (the help is made from imagesize/image_formats.h's table).

  pre_commit_files.py PROGRAM                 print the pattern
  pre_commit_files.py PROGRAM --write FILE    put it on FILE's `files:` line
  pre_commit_files.py PROGRAM --check FILE    exit 1 when FILE's `files:` differs"""

import re
import subprocess
import sys

FILES_LINE = re.compile(r"^(\s*files:\s*)'(.*)'\s*$", re.MULTILINE)


def image_extensions(program):
    """The words of the help's "Image extensions" paragraph: "png, jpg, ... or vtf"."""
    text = subprocess.run([program, "--help"], check=True, capture_output=True,
                          text=True).stdout.replace("\r", "")
    paragraph = text.split("\nImage extensions\n", 1)[1].split("\n\n", 1)[0]
    words = " ".join(paragraph.split())
    return [word for word in re.split(r", | or ", words) if word]


def pattern(program):
    extensions = "|".join(re.escape(e) for e in image_extensions(program))
    return rf"(?i)(^|/)(tolvane\.toml|\.gitignore)$|\.({extensions})$"


def main():
    args = sys.argv[1:]
    wanted = pattern(args[0])
    if len(args) == 1:
        print(wanted)
        return 0
    action, path = args[1], args[2]
    text = open(path, encoding="utf-8").read()
    found = FILES_LINE.search(text)
    if found is None:
        print(f"{path}: no line files: '...'", file=sys.stderr)
        return 1
    if action == "--write":
        text = text[:found.start(2)] + wanted + text[found.end(2):]
        open(path, "w", encoding="utf-8").write(text)
        return 0
    if found.group(2) != wanted:
        print(f"{path}: its files: pattern is not the image extensions tolvane-report takes\n"
              f"  has:  {found.group(2)}\n  want: {wanted}\n"
              f"  regenerate: tools/pre_commit_files.py build/native/tolvane-report --write {path}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
