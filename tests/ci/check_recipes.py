#!/usr/bin/env python3
"""The CI recipes of docs/ci/ as a user copies them:
- each YAML one parses, each shell one is sh;
- each tolvane-report command in them, and the args of the action's steps, use only options the program's --help lists, and
  -f and -o FORMAT:FILE only its formats;
- each file a command writes with -o is read by the recipe again (an artifact, a report,
  a step), so renaming one without the other fails;
- the pre-commit recipe names a hook of .pre-commit-hooks.yaml.

  check_recipes.py PROGRAM SOURCE-DIR"""

import pathlib
import re
import shlex
import subprocess
import sys

import yaml

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "docs"))
from check_options import help_options  # noqa: E402

COMMAND = re.compile(r"(?<![\w/-])tolvane-report((?:[ \t]+[^;&|<>\n'\"]*(?:'[^'\n]*'|\"[^\"\n]*\")?)*)")
failures = []


def fail(message):
    failures.append(message)


def help_formats(program):
    text = subprocess.run([program, "--help"], check=True, capture_output=True,
                          text=True).stdout
    found = re.search(r"--format FORMAT\s+Of standard output: ([^\n]+)", text)
    listed = found.group(1).replace(" (the default)", "")
    return set(re.split(r", | or ", listed))


def strings(node):
    """Every string of a YAML document, keys and values."""
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for key, value in node.items():
            yield from strings(key)
            yield from strings(value)
    elif isinstance(node, list):
        for item in node:
            yield from strings(item)


def action_arguments(node):
    """The args of each step that uses the tolvane-report action, as it splits them."""
    if isinstance(node, dict):
        if re.search(r"/tolvane@", str(node.get("uses", ""))):
            args = re.sub(r"\$\{\{[^}]*\}\}", "EXPR", str(node.get("with", {}).get("args", "")))
            yield shlex.split(args)
        for value in node.values():
            yield from action_arguments(value)
    elif isinstance(node, list):
        for item in node:
            yield from action_arguments(item)


def commands(text):
    """The argument lists of the tolvane-report commands in `text`, its continued lines
    joined, expressions and shell variables left as one word."""
    text = re.sub(r"\\\n\s*", " ", text)
    text = re.sub(r"\$\{\{[^}]*\}\}", "EXPR", text)
    for match in COMMAND.finditer(text):
        try:
            yield shlex.split(match.group(1))
        except ValueError as error:
            fail(f"cannot split '{match.group(0)}': {error}")


def check_command(path, arguments, options, formats):
    written = []
    i = 0
    while i < len(arguments):
        word = arguments[i]
        i += 1
        if not word.startswith("-") or word == "-":
            continue
        name = word.split("=", 1)[0]
        if name not in options:
            fail(f"{path}: tolvane-report {' '.join(arguments)}: no option {name} in --help")
            continue
        value = word.split("=", 1)[1] if "=" in word else (
            arguments[i] if i < len(arguments) else "")
        if "=" not in word and name in ("-f", "--format", "-o", "--output"):
            i += 1
        if name in ("-f", "--format") and value not in formats:
            fail(f"{path}: -f {value}: not a format of --help")
        if name in ("-o", "--output"):
            prefix = re.match(r"([a-z]+):(?!/)", value)
            if prefix and prefix.group(1) not in formats:
                fail(f"{path}: -o {value}: {prefix.group(1)} is not a format of --help")
            written.append(value[prefix.end():] if prefix else value)
    return written


def main():
    program, source = sys.argv[1], pathlib.Path(sys.argv[2])
    options = help_options(program)
    in_help = help_formats(program)
    formats = in_help
    recipes = sorted(p for p in (source / "docs/ci").iterdir() if p.is_file())
    if not recipes:
        fail("no recipe in docs/ci")
    for path in recipes:
        text = path.read_text(encoding="utf-8")
        if path.suffix in (".yml", ".yaml"):
            try:
                document = yaml.safe_load(text)
            except yaml.YAMLError as error:
                fail(f"{path}: not YAML: {error}".replace("\n", " "))
                continue
            # YAML folds a plain scalar's lines: look at the strings as the CI runs them.
            texts = list(strings(document))
            found = list(action_arguments(document))
        else:
            if path.suffix == ".sh":
                syntax = subprocess.run(["sh", "-n", str(path)], capture_output=True, text=True)
                if syntax.returncode != 0:
                    fail(f"{path}: not sh: {syntax.stderr.strip()}")
            texts = [text]
            found = []
        for piece in texts:
            found += list(commands(piece))
        for arguments in found:
            for written in check_command(path, arguments, options, formats):
                # Read again: named anywhere in the file but in its -o argument.
                if text.count(written) < 2:
                    fail(f"{path}: writes {written}, which the recipe never reads again")

    hooks = {hook["id"] for hook in yaml.safe_load(
        (source / ".pre-commit-hooks.yaml").read_text(encoding="utf-8"))}
    config = yaml.safe_load((source / "docs/ci/pre-commit-config.yaml").read_text(encoding="utf-8"))
    for repo in config["repos"]:
        for hook in repo["hooks"]:
            if hook["id"] not in hooks:
                fail(f"docs/ci/pre-commit-config.yaml: no hook {hook['id']} in .pre-commit-hooks.yaml")

    for message in failures:
        print(message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
