#!/usr/bin/env bash
# Fails the step when tolvane-report's exit status, EXIT_CODE, is not 0; tolvane-report has
# said why on its standard error.
#   EXIT_CODE=N verdict.sh
case ${EXIT_CODE:-} in
    0) exit 0 ;;
    '' | *[!0-9]*)
        echo "tolvane-report action: tolvane-report did not run" >&2
        exit 2
        ;;
    *)
        echo "tolvane-report exited with status $EXIT_CODE (1 over a budget, 2 a usage error, 3 a file or folder unread)" >&2
        exit "$EXIT_CODE"
        ;;
esac
