#!/usr/bin/env bash
# Runs a test program on an X server of its own, so that the suites that move the pointer and
# type keys through the window system can run at the same time without feeling each other's
# input. Xvfb chooses a free display number itself (-displayfd), which the guessing of
# `xvfb-run -a` cannot do safely when several servers start at once; a cookie of its own keeps
# other local clients off it.
#
#   x11run.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"
case "${1:-}" in -h|--help) script_help; exit 0 ;; esac

work=$(mktemp -d "${TMPDIR:-/tmp}/x11run-XXXXXX") || exit 1
xvfb_pid=""
test_pid=""
cleanup() {
    [ -n "$test_pid" ] && kill "$test_pid" 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# The server reads every cookie in its file, whatever display it is listed under; the client
# looks one up by display number, added once the number is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$work/auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

mkfifo "$work/display"
Xvfb -displayfd 3 -auth "$work/auth" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r number <"$work/display"
if ! [[ "${number:-}" =~ ^[0-9]+$ ]]; then
    echo "x11run: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
xauth -q -f "$work/auth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

DISPLAY=":$number" XAUTHORITY="$work/auth" "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=""
exit $status
