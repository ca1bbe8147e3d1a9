#!/usr/bin/env python3
"""The GitHub files as GitHub reads them and as the packages are named:
- action.yml is valid action metadata, .github/workflows/*.yml and docs/ci/github.yml are
  valid workflows (SchemaStore's schemas, schemas/);
- each script action.yml runs is in action/, executable, and given the variables it reads;
- action.yml's default version, the release the recipes name and the tag the release
  workflow checks are the project's version (the root CMakeLists.txt);
- the release workflow makes the packages with scripts/package deb, win64 and win32 and
  uploads the files CPack names them (package/CMakeLists.txt), and the action downloads the
  same .deb.

  check_github_files.py SOURCE-DIR"""

import json
import pathlib
import re
import sys

import jsonschema
import yaml

EXPRESSION = re.compile(r"\$\{\{[^}]*\}\}")
failures = []


def fail(message):
    failures.append(message)


def load_yaml(path):
    document = yaml.safe_load(path.read_text(encoding="utf-8"))
    # YAML 1.1 reads the key `on` as true; GitHub reads it as the word.
    if isinstance(document, dict) and True in document:
        document["on"] = document.pop(True)
    return document


def validate(path, schema):
    try:
        jsonschema.Draft7Validator(schema).validate(load_yaml(path))
    except jsonschema.ValidationError as error:
        where = "/".join(str(p) for p in error.absolute_path)
        fail(f"{path}: not valid at '{where}': {error.message[:300]}")


def cmake_value(text, name, path):
    found = re.search(rf"set\({name} ([^)\s]+)\)", text)
    if found is None:
        fail(f"{path}: no set({name} ...)")
        return ""
    return found.group(1)


def main():
    source = pathlib.Path(sys.argv[1])
    schemas = source / "tests/ci/schemas"
    action_schema = json.loads((schemas / "github-action.json").read_text(encoding="utf-8"))
    workflow_schema = json.loads((schemas / "github-workflow.json").read_text(encoding="utf-8"))
    version = re.search(r"project\(Tolvane VERSION ([0-9.]+)",
                        (source / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)

    action_path = source / "action.yml"
    validate(action_path, action_schema)
    workflows = sorted((source / ".github/workflows").glob("*.yml")) + [source / "docs/ci/github.yml"]
    for path in workflows:
        validate(path, workflow_schema)

    action = load_yaml(action_path)
    if action["inputs"]["version"]["default"] != version:
        fail(f"action.yml: the input version's default is "
             f"{action['inputs']['version']['default']}, not the project's {version}")
    for step in action["runs"]["steps"]:
        for script in re.findall(r"\$GITHUB_ACTION_PATH/([\w./-]+)", step.get("run", "")):
            path = source / script
            if not (path.is_file() and path.stat().st_mode & 0o111):
                fail(f"action.yml runs {script}, which is not an executable file")
                continue
            # What the script reads from its environment, the step must give it.
            read = set(re.findall(r"\$\{?([A-Z][A-Z0-9_]*)", path.read_text(encoding="utf-8")))
            given = set(step.get("env", {})) | {"PATH", "HOME"}
            for name in sorted(read - given):
                if not name.startswith(("GITHUB_", "RUNNER_")):
                    fail(f"action.yml: the step running {script} sets no {name}, which it reads")
    for path in [source / "docs/ci/github.yml", source / "docs/ci/pre-commit-config.yaml",
                 source / "docs/ci.md", source / "README.md"]:
        for named in re.findall(r"(?:uses: [\w-]+/tolvane@|rev: )v([\w.]+)",
                                path.read_text(encoding="utf-8")):
            if named != version:
                fail(f"{path}: names release v{named}, not v{version} (CMakeLists.txt)")

    # The packages' names as CPack makes them.
    packaging_path = source / "package/CMakeLists.txt"
    packaging = packaging_path.read_text(encoding="utf-8")
    deb_name = cmake_value(packaging, "CPACK_PACKAGE_NAME", packaging_path)
    if cmake_value(packaging, "CPACK_DEBIAN_FILE_NAME", packaging_path) != "DEB-DEFAULT":
        fail(f"{packaging_path}: the .deb is no longer named NAME_VERSION_ARCH.deb")
    zip_pattern = cmake_value(packaging, "CPACK_PACKAGE_FILE_NAME", packaging_path)
    made = {f"{deb_name}_{version}_amd64.deb"} | {
        zip_pattern.replace("${PROJECT_VERSION}", version).replace("${bits}", bits) + ".zip"
        for bits in ("64", "32")}

    release_path = source / ".github/workflows/release.yml"
    release = load_yaml(release_path)
    steps = [step for job in release["jobs"].values() for step in job["steps"]]
    runs = " ; ".join(step.get("run", "") for step in steps)
    for what in ("deb", "win64", "win32"):
        if not re.search(rf"scripts/package {what}\b", runs):
            fail(f"{release_path}: no step runs scripts/package {what}")
    if release["on"].get("push", {}).get("tags") != ["v*"]:
        fail(f"{release_path}: not run on a tag v*")
    uploaded = set()
    for step in steps:
        if step.get("uses", "").startswith("softprops/action-gh-release@"):
            for line in step["with"]["files"].splitlines():
                if line.strip():
                    uploaded.add(pathlib.PurePosixPath(EXPRESSION.sub(version, line.strip())).name)
    if uploaded != made:
        fail(f"{release_path}: uploads {sorted(uploaded)}; scripts/package makes {sorted(made)}")

    install_path = source / "action/install.sh"
    install = install_path.read_text(encoding="utf-8")
    downloaded = re.search(r"^\s*deb=(\S+)$", install, re.MULTILINE)
    if downloaded is None or downloaded.group(1).replace("${version}", version) not in made:
        fail(f"{install_path}: downloads "
             f"{downloaded.group(1) if downloaded else 'no deb=NAME'}, which is not a package "
             f"the release uploads ({sorted(made)})")

    for message in failures:
        print(message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
