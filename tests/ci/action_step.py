#!/usr/bin/env python3
"""Runs one `run` step of action.yml as a GitHub runner does: its ${{ ... }} expressions
replaced, its env set, in its working-directory, with bash -eo pipefail. The contexts are
the action's inputs (their defaults, or NAME=VALUE arguments), the outputs of earlier steps
as they wrote them to GITHUB_OUTPUT (empty when not written), runner.temp, and github.action_repository from ACTION_REPOSITORY.
Exits with the step's status.

  action_step.py ACTION-YML STEP-NAME [INPUT=VALUE ...]"""

import os
import pathlib
import re
import subprocess
import sys

import yaml

EXPRESSION = re.compile(r"\$\{\{\s*([\w.-]+)\s*\}\}")


def main():
    action = yaml.safe_load(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8"))
    step = next(s for s in action["runs"]["steps"] if s.get("name") == sys.argv[2])
    inputs = {name: str(spec.get("default", "")) for name, spec in action["inputs"].items()}
    for assignment in sys.argv[3:]:
        name, value = assignment.split("=", 1)
        if name not in inputs:
            sys.exit(f"action.yml has no input {name}")
        inputs[name] = value
    outputs = {}
    for line in pathlib.Path(os.environ["GITHUB_OUTPUT"]).read_text(encoding="utf-8").splitlines():
        name, _, value = line.partition("=")
        outputs[name] = value
    context = {f"inputs.{name}": value for name, value in inputs.items()}
    context.update({f"steps.report.outputs.{name}": value for name, value in outputs.items()})
    context["github.action_repository"] = os.environ.get("ACTION_REPOSITORY", "")
    context["runner.temp"] = os.environ["RUNNER_TEMP"]

    def evaluate(text):
        def value(match):
            name = match.group(1)
            if name.startswith("steps."):
                return context.get(name, "")  # an output not set is empty, as on GitHub
            if name not in context:
                sys.exit(f"action_step.py: no value for {match.group(0)}")
            return context[name]
        return EXPRESSION.sub(value, str(text))

    environment = dict(os.environ)
    environment.update({name: evaluate(value) for name, value in step.get("env", {}).items()})
    # A step's folder is relative to the workspace.
    folder = os.path.join(os.environ["GITHUB_WORKSPACE"], evaluate(step.get("working-directory", ".")))
    return subprocess.run(["bash", "--noprofile", "--norc", "-eo", "pipefail", "-c",
                           evaluate(step["run"])], env=environment, cwd=folder).returncode


if __name__ == "__main__":
    sys.exit(main())
