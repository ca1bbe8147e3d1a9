#!/usr/bin/env python3
"""Every ```yaml block of the documents is YAML: a workflow copied from them at least parses.

  check_yaml.py DOCS-FOLDER [README.md ...]"""

import pathlib
import re
import sys

import yaml

BLOCK = re.compile(r"^```ya?ml[ \t]*\n(.*?)^```[ \t]*$", re.MULTILINE | re.DOTALL)


def main():
    files = sorted(pathlib.Path(sys.argv[1]).glob("*.md")) + [pathlib.Path(p) for p in sys.argv[2:]]
    failed = False
    blocks = 0
    for path in files:
        text = path.read_text(encoding="utf-8")
        for match in BLOCK.finditer(text):
            blocks += 1
            line = text.count("\n", 0, match.start(1)) + 1
            try:
                yaml.safe_load(match.group(1))
            except yaml.YAMLError as error:
                print(f"{path}:{line}: not YAML: {error}".replace("\n", " "), file=sys.stderr)
                failed = True
    if blocks == 0:
        print(f"no yaml block in {sys.argv[1]}", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
