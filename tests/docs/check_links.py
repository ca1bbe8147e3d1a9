#!/usr/bin/env python3
"""Every relative link of the documents leads somewhere: the file exists and its #anchor is
a heading of it, as GitHub makes a heading's anchor.

  check_links.py SOURCE-DIR"""

import pathlib
import re
import sys

DOCUMENTS = ["README.md", "CHANGELOG.md", "bench/README.md", "docs/*.md"]

FENCE = re.compile(r"^ {0,3}(```|~~~)")
HEADING = re.compile(r"^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$")
# [text](target) and [text](target "title"); images alike.
LINK = re.compile(r"\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
INLINE_CODE = re.compile(r"`+([^`]*)`+")


def prose_lines(text):
    """The lines outside fenced code blocks."""
    fenced = False
    for line in text.splitlines():
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield line


def slug(heading):
    """GitHub's anchor of a heading: its text lower-cased, without punctuation but '-' and
    '_', spaces as '-'."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = INLINE_CODE.sub(r"\1", text)
    text = re.sub(r"[*_]{1,2}([^*_]+)[*_]{1,2}", r"\1", text)
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in "-_ ")
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    counts = {}
    for line in prose_lines(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(1))
        count = counts.get(base, 0)
        counts[base] = count + 1
        found.add(base if count == 0 else f"{base}-{count}")
    return found


def problems(source):
    documents = sorted({p for pattern in DOCUMENTS for p in source.glob(pattern)})
    if not documents:
        yield f"no documents under {source}"
    for document in documents:
        name = document.relative_to(source)
        for line in prose_lines(document.read_text(encoding="utf-8")):
            for target in LINK.findall(INLINE_CODE.sub("", line)):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
                    continue  # https:, mailto: and the like
                path_part, _, anchor = target.partition("#")
                linked = (document.parent / path_part).resolve() if path_part else document
                if not linked.exists():
                    yield f"{name}: '{target}': no file {path_part}"
                elif anchor and (linked.suffix != ".md" or anchor not in anchors(linked)):
                    yield f"{name}: '{target}': no heading #{anchor} in {linked.name}"


def main():
    found = list(problems(pathlib.Path(sys.argv[1]).resolve()))
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
