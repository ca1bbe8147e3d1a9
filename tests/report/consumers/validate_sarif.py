#!/usr/bin/env python3
"""Validates SARIF logs against the SARIF 2.1.0 JSON schema with python3-jsonschema.

Usage: validate_sarif.py SCHEMA LOG...  Exit status 0 when every log is valid, 1 otherwise
(each error on stderr), 2 when a file cannot be read."""
import json
import sys

import jsonschema


def invalid_logs(schema, logs):
    """The errors of each (name, log) against the schema, with the validator of the draft
    the schema names and with Draft 7's as well."""
    validators = [jsonschema.validators.validator_for(schema)(schema),
                  jsonschema.Draft7Validator(schema)]
    errors = []
    for name, log in logs:
        for validator in validators:
            for error in validator.iter_errors(log):
                errors.append(f"{name}: {type(validator).__name__}: {error.message} at "
                              f"{list(error.absolute_path)}")
    return errors


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            schema = json.load(f)
        logs = []
        for path in sys.argv[2:]:
            with open(path, encoding="utf-8") as f:
                logs.append((path, json.load(f)))
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    errors = invalid_logs(schema, logs)
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
