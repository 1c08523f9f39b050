#!/usr/bin/env bash
# The install tree works on its own: qmlhost from the prefix loads the installed plugin (a client
# is greeted by the observer), observerctl talks to it, and the diet front end beside the plugin
# runs, and the inspector starts. No environment variable points anywhere.
#   check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"
case "${1:-}" in -h|--help) script_help; exit 0 ;; esac
build=$1
source=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-install-XXXXXX")
host=""
cleanup() {
    [ -n "$host" ] && kill "$host" 2>/dev/null || true
    rm -rf "$prefix"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

plugins="$prefix/lib/tarnwick/plugins/qmltooling"
for f in libobserverplugin.so libqmldbg_server.so libqmldbg_tcp.so libqmldbg_debugger.so diet; do
    [ -e "$plugins/$f" ] || { echo "missing $plugins/$f"; exit 1; }
done
# Exactly our plugin and the three debug plugins: nothing else of Qt's qmltooling folder.
count=$(find "$plugins" -name '*.so' | wc -l)
[ "$count" -eq 4 ] || { echo "expected 4 plugins in $plugins, found $count"; ls "$plugins"; exit 1; }

# diet -v prints its version and usage and exits non-zero: look at what it says.
diet_says=$("$plugins/diet" -v 2>&1 || true)
grep -q "diet version" <<<"$diet_says" || { echo "diet -v does not run: $diet_says"; exit 1; }

# Any socket on the loopback TCP port in the kernel's tables, or (with LISTEN) one listening.
on_port() {
    awk -v p="$(printf ':%04X' "$1")" -v state="${2:-}" \
        'substr($2, length($2) - 4) == p && (state == "" || $4 == state) { found = 1 }
         END { exit !found }' /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
# The port is taken as the C++ suites take theirs (tests/common/listeningports.h): below the
# kernel's ephemeral range, which every connecting socket draws from, and held through a lock on
# a file of the same folder until this script ends, so that no suite running beside it takes it.
port=""
port_folder="${TMPDIR:-/tmp}/observer-test-ports-$(id -u)"
mkdir -p "$port_folder"
first=$(( $$ % 12000 ))
for ((i = 0; i < 12000; i++)); do
    candidate=$(( 20000 + (first + i) % 12000 ))
    exec {port_lock}<>"$port_folder/$candidate"
    if flock -n "$port_lock" && ! on_port "$candidate"; then
        port=$candidate
        break
    fi
    exec {port_lock}>&-
done
[ -n "$port" ] || { echo "no free loopback port to reserve"; exit 1; }

unset QT_PLUGIN_PATH LD_LIBRARY_PATH
QT_QPA_PLATFORM=offscreen "$prefix/bin/qmlhost" -qmljsdebugger=port:$port,block \
    "$source/tests/fixtures/apps/scene.qml" 2>"$prefix/qmlhost.log" &
host=$!
# Until it listens or ends: a sanitizer build on a busy machine may take long to start, so the
# bound is the test's own time limit, not a guess.
until on_port "$port" 0A; do
    kill -0 "$host" 2>/dev/null || { echo "qmlhost ended before it listened:"; cat "$prefix/qmlhost.log"; exit 1; }
    sleep 0.1
done
out=$("$prefix/bin/observerctl" --port "$port" --timeout 20 --verbose design on 2>&1) || {
    echo "observerctl failed: $out"; echo "qmlhost said:"; cat "$prefix/qmlhost.log"; exit 1; }
echo "$out"
grep -qx "<- ToolChanged 1 (SingleSelect)" <<<"$out"
grep -qx "<- SetDesignMode true" <<<"$out"

# The inspector runs from the prefix too (its help needs no display).
"$prefix/bin/inspector" --help | grep -q "^Usage: inspector" || { echo "inspector does not run"; exit 1; }
echo "install tree ok"
