#!/usr/bin/env python3
"""Includes run only from higher layers to lower ones, and never in a circle.

Usage: check_includes.py SOURCE-DIR

The layers, lowest first, are LAYERS below for the program's folders and REPORT_LAYERS for
the folders of report/ (a file directly in report/ is its entry point, above them all).
A file may include its own folder's files and those of lower layers. No chain of includes
between files may come back to where it started. Prints each fault and exits 1 if any.
"""
import os
import re
import sys

# May include: itself and the folders listed.
LAYERS = {
    "estimate": set(),
    "framework": set(),
    "imagesize": set(),
    "res": set(),
    "report": {"estimate", "imagesize"},
    "dialogs": {"estimate", "imagesize", "framework", "res"},
    "app": {"dialogs", "framework"},
}
REPORT_LAYERS = ["text", "console", "git", "paths", "patterns", "ignore", "walk", "rows",
                 "budgets", "config", "base", "output", "run", ""]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def report_rank(path):
    """The layer of a file of report/: its first folder below report/."""
    parts = path.split("/")[1:]
    return REPORT_LAYERS.index(parts[0] if len(parts) > 1 else "")


def main(top):
    sources = {}
    for folder in LAYERS:
        for root, _, names in os.walk(os.path.join(top, folder)):
            for name in names:
                if name.endswith((".h", ".cpp", ".inc")):
                    path = os.path.relpath(os.path.join(root, name), top).replace(os.sep, "/")
                    with open(os.path.join(top, path), encoding="utf-8") as f:
                        sources[path] = INCLUDE.findall(f.read())
    faults = []
    for path, includes in sorted(sources.items()):
        folder = path.split("/")[0]
        for included in includes:
            target = included.split("/")[0]
            if target not in LAYERS:
                continue  # a generated header or a header of its own folder by short name
            if target != folder and target not in LAYERS[folder]:
                faults.append(f"{path}: includes {included}, of a layer {folder}/ may not use")
            elif folder == target == "report" and report_rank(included) > report_rank(path):
                faults.append(f"{path}: includes {included}, of a higher layer of report/")

    # Circles, file by file: a depth-first walk that meets a file still on its path.
    state = {}
    def visit(path, trail):
        state[path] = "open"
        for included in sources.get(path, []):
            if included not in sources:
                continue
            if state.get(included) == "open":
                circle = trail[trail.index(included):] + [included]
                faults.append("a circle of includes: " + " -> ".join(circle))
            elif included not in state:
                visit(included, trail + [included])
        state[path] = "done"
    for path in sorted(sources):
        if path not in state:
            visit(path, [path])

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
