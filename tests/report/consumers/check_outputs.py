#!/usr/bin/env python3
"""The report's outputs read by the tools their formats are made for.

Makes a small tree of images, runs tolvane-report on it once with an output file of each
format, and checks: the JUnit XML with xmllint against Jenkins' xUnit schema, the SARIF with
python3-jsonschema against the SARIF 2.1.0 schema, GitLab's Code Quality report against a
schema of GitLab's documented fields (and its fingerprints unique), the rdjson against
reviewdog's schema, Azure's logging commands by the grammar the agent reads (and their
paths and messages read back), the JSON read back by Python's json, the CSV by Python's csv
and the markdown's size. Each check is shown failing on a broken file first, so that a
consumer that accepts anything cannot pass.

Usage: check_outputs.py [--wine WINE_RUN] PROGRAM SCHEMAS_DIR
With --wine, PROGRAM is a Windows program run under Wine through that script."""
import argparse
import csv
import io
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from validate_azure import issues
from validate_sarif import invalid_logs


def png(width, height):
    header = b"IHDR" + struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + header +
            struct.pack(">I", zlib.crc32(header)))


FILES = {
    "art/ui/a.png": png(512, 512),
    "art/big.png": png(4096, 64),
    "art/my art/b&c%.png": png(64, 64),
    "art/\u00fcber \u00e9t\u00e9.png": png(256, 256),
    "art/bad.png": b"\x89PNG",
    "art/wide;100%].png": png(4096, 32),  # what Azure's properties must escape
    "art/npot.png": png(100, 64),  # found by [checks] npot
    "art/ui/copy of a.png": png(512, 512),  # found by [checks] duplicates
}
# npot.png's finding is allowed: SARIF keeps it, suppressed; the annotations leave it out.
CONFIG = ('[checks]\nnpot = "warning"\nduplicates = "warning"\n'
          '[[allow]]\npath = "art/npot.png"\nfinding = "check/npot"\nreason = "a 100 % <b>"\n')



def xmllint_errors(schema, path):
    run = subprocess.run(["xmllint", "--noout", "--schema", schema, path],
                         capture_output=True, text=True)
    return "" if run.returncode == 0 else run.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine")
    parser.add_argument("program")
    parser.add_argument("schemas")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    junit_schema = os.path.join(args.schemas, "junit-10.xsd")
    schemas = {}
    for name in ("sarif-schema-2.1.0.json", "gitlab-code-quality.json", "DiagnosticResult.json"):
        with open(os.path.join(args.schemas, name), encoding="utf-8") as f:
            schemas[name] = json.load(f)
    sarif_schema = schemas["sarif-schema-2.1.0.json"]
    gitlab_schema = schemas["gitlab-code-quality.json"]
    rdjson_schema = schemas["DiagnosticResult.json"]
    failures = []

    with tempfile.TemporaryDirectory(prefix="tolvane-consumers-") as root:
        for relative, data in FILES.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)

        # The consumers reject what breaks their schemas.
        broken = os.path.join(root, "broken.xml")
        with open(broken, "w", encoding="utf-8") as f:
            f.write('<testsuites><testsuite name="x"/></testsuites>\n')
        if not xmllint_errors(junit_schema, broken):
            failures.append("xmllint accepts a testsuite without its counts")
        if not invalid_logs(sarif_schema, [("broken", {"version": "2.1.0", "runs": [{}]})]):
            failures.append("jsonschema accepts a run without its tool")
        entry = {"description": "d", "check_name": "c", "fingerprint": "f", "severity": "major",
                 "location": {"path": "./a.png", "lines": {"begin": 1}}}
        if not invalid_logs(gitlab_schema, [("broken", [entry])]):
            failures.append("the GitLab schema accepts a path starting ./")
        if not invalid_logs(rdjson_schema, [("broken", {"diagnostics": [{"severity": "FATAL"}]})]):
            failures.append("the rdjson schema accepts an unknown severity")
        if not issues("##vso[task.logissue type=error;sourcepath=a;b.png;]m\n")[1]:
            failures.append("the Azure grammar accepts a raw ';' in a value")

        with open(os.path.join(root, "tolvane.toml"), "w", encoding="utf-8") as f:
            f.write(CONFIG)
        # The repository's top, whatever CI this runs in.
        os.makedirs(os.path.join(root, ".git"))
        environment = {name: value for name, value in os.environ.items() if name not in
                       ("GITHUB_WORKSPACE", "CI_PROJECT_DIR", "BUILD_SOURCESDIRECTORY")}
        outputs = {"r.xml": "r.xml", "r.sarif": "r.sarif", "r.json": "r.json", "r.csv": "r.csv",
                   "r.md": "r.md", "r.txt": "r.txt", "gitlab:gl.json": "gl.json",
                   "rdjson:rd.json": "rd.json", "azure:az.log": "az.log"}
        command = [program, "art", "-q", "--budget", "100", "--max-side", "2048",
                   "--folder-budget", "art/ui=1"]
        for output in outputs:
            command += ["-o", output]
        if args.wine:
            command.insert(0, os.path.abspath(args.wine))
        run = subprocess.run(command, cwd=root, capture_output=True, env=environment)
        if run.returncode != 1:
            failures.append(f"exit status {run.returncode}, not 1: {run.stderr!r}")
        files = {}
        for output in outputs.values():
            with open(os.path.join(root, output), "rb") as f:
                files[output] = f.read()

        errors = xmllint_errors(junit_schema, os.path.join(root, "r.xml"))
        if errors:
            failures.append("r.xml: " + errors)
        for error in invalid_logs(sarif_schema, [("r.sarif", json.loads(files["r.sarif"]))]):
            failures.append(error)

        suppressed = [r for r in json.loads(files["r.sarif"])["runs"][0]["results"]
                      if "suppressions" in r]
        if [(r["ruleId"], r["suppressions"]) for r in suppressed] != \
                [("check/npot", [{"kind": "external", "justification": "a 100 % <b>"}])]:
            failures.append(f"r.sarif: suppressed {suppressed}")

        # The findings: the total and the folder's from the command line, the two images
        # over the side, the duplicate, the unreadable one (the allowed one left out).
        over = ["art/big.png", "art/wide;100%].png"]
        if files["gl.json"].startswith(b"\xef\xbb\xbf"):
            failures.append("gl.json: starts with a byte-order mark, which GitLab refuses")
        quality = json.loads(files["gl.json"])
        failures += invalid_logs(gitlab_schema, [("gl.json", quality)])
        if len({entry["fingerprint"] for entry in quality}) != len(quality) or len(quality) != 6:
            failures.append(f"gl.json: 6 findings with a fingerprint each: {quality}")
        if sorted(e["location"]["path"] for e in quality if e["check_name"] != "budget/total") \
                != sorted(over + ["art/bad.png", "art/ui/a.png"]):
            failures.append(f"gl.json: paths {quality}")

        review = json.loads(files["rd.json"])
        failures += invalid_logs(rdjson_schema, [("rd.json", review)])
        if [d["severity"] for d in review["diagnostics"]] != ["ERROR"] * 4 + ["WARNING"] * 2:
            failures.append(f"rd.json: {review}")

        logged, errors = issues(files["az.log"].decode("utf-8"))
        failures += ["az.log: " + error for error in errors]
        expected = [({"type": "error", "code": "budget/total"}, None)] * 2 + \
            [({"type": "error", "sourcepath": path, "code": "max-side"},
              f"{path}: 4096 px > 2048 px (max-side)") for path in over] + \
            [({"type": "warning", "sourcepath": "art/bad.png", "code": "unreadable"}, None),
             ({"type": "warning", "sourcepath": "art/ui/a.png", "code": "check/duplicate"},
              None)]
        if len(logged) != len(expected) or any(
                got[0] != want[0] or want[1] not in (None, got[1])
                for got, want in zip(sorted(logged, key=lambda i: sorted(i[0].items())),
                                     sorted(expected, key=lambda i: sorted(i[0].items())))):
            failures.append(f"az.log: {logged}")

        report = json.loads(files["r.json"])
        paths = sorted(row["path"].replace("\\", "/") for row in report["files"])
        expected = sorted(p for p in FILES if p != "art/bad.png")
        if paths != expected:
            failures.append(f"r.json: files {paths}, not {expected}")
        if [b["over"] for b in report["budgets"]] != [True, True, True]:
            failures.append(f"r.json: budgets {report['budgets']}")

        rows = list(csv.reader(io.StringIO(files["r.csv"].decode("utf-8"), newline="")))
        if len(rows) != 1 + len(FILES) or any(len(row) != len(rows[0]) for row in rows):
            failures.append(f"r.csv: {rows}")

        markdown = files["r.md"].decode("utf-8")
        if not markdown.startswith("<!-- tolvane-report -->\n"
                                   "## Image memory: 3 budgets exceeded, 1 warning\n"):
            failures.append("r.md: " + markdown[:200])

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
