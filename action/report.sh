#!/usr/bin/env bash
# Runs tolvane-report -f github (annotations, and the job's summary through
# GITHUB_STEP_SUMMARY) with ARGS, split as xargs splits them: at white space, with '...' and
# "..." quoting, nothing expanded. With COMMENT=true it also writes the pull-request
# comment's markdown into RUNNER_TEMP. Sets the outputs exit-code and comment-file (empty
# when none was written) and exits 0: the verdict is verdict.sh's, so that the outputs are
# there for the steps that run whatever it says.
#   ARGS=... COMMENT=true|false report.sh
set -uo pipefail
arguments=()
if [[ -n ${ARGS:-} ]]; then
    split=$(mktemp "$RUNNER_TEMP/tolvane-report-args.XXXXXX")
    if ! printf '%s' "$ARGS" | xargs -r printf '%s\0' >"$split"; then
        # Not echoed: a line of it could pass for a workflow command.
        echo "tolvane-report action: the input args cannot be split (a quote left open?)" >&2
        printf 'exit-code=2\ncomment-file=\n' >>"$GITHUB_OUTPUT"
        exit 0
    fi
    mapfile -d '' arguments <"$split"
    rm -f "$split"
fi
comment=""
if [[ ${COMMENT:-true} == true ]]; then
    folder=$(mktemp -d "$RUNNER_TEMP/tolvane-report-comment.XXXXXX")
    comment=$folder/image-memory.md
    arguments=(-o "$comment" "${arguments[@]}")
fi
status=0
tolvane-report -f github "${arguments[@]}" || status=$?
[[ -n $comment && -f $comment ]] || comment=""
{
    echo "exit-code=$status"
    echo "comment-file=$comment"
} >>"$GITHUB_OUTPUT"
