#!/usr/bin/env bash
# Puts tolvane-report VERSION on the job's PATH, from BIN-DIR when the cache restored it,
# else from the release's .deb of ACTION_REPOSITORY, else built from the action's own source.
#   VERSION=1.0.0.1 ACTION_REPOSITORY=owner/name install.sh BIN-DIR
set -euo pipefail
bin=$1
version=${VERSION:?}
case $version in
    '' | *[!0-9A-Za-z.+~-]*)
        # Not echoed: a line of it could pass for a workflow command.
        echo "tolvane-report action: the input version is not a version (0-9 A-Z a-z . + ~ -)" >&2
        exit 2
        ;;
esac

if [[ ${RUNNER_OS:-Linux} != Linux ]]; then
    echo "tolvane-report action: runs on Linux runners; on $RUNNER_OS, install a release's zip" >&2
    exit 2
fi

if [[ ! -x $bin/tolvane-report ]]; then
    deb=tolvane-report_${version}_amd64.deb
    url=https://github.com/${ACTION_REPOSITORY:-}/releases/download/v$version/$deb
    download=$(mktemp -d "${RUNNER_TEMP:-/tmp}/tolvane-report-deb.XXXXXX")
    if [[ -n ${ACTION_REPOSITORY:-} && $(uname -m) == x86_64 ]] &&
        curl -fsSL --retry 3 -o "$download/$deb" "$url"; then
        dpkg-deb -x "$download/$deb" "$download/root"
        mkdir -p "$bin"
        cp "$download/root/usr/bin/tolvane-report" "$bin/"
    else
        echo "No $deb from a release of '${ACTION_REPOSITORY:-}' for $(uname -m): building the action's source"
        "$(dirname "$0")/build.sh" "$bin"
    fi
    rm -rf "$download"
fi
"$bin/tolvane-report" --version
echo "$bin" >>"$GITHUB_PATH"
