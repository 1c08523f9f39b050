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

port=$(( 20000 + RANDOM % 20000 ))
unset QT_PLUGIN_PATH LD_LIBRARY_PATH
QT_QPA_PLATFORM=offscreen "$prefix/bin/qmlhost" -qmljsdebugger=port:$port,block \
    "$source/tests/fixtures/apps/scene.qml" 2>/dev/null &
host=$!
listening() {
    awk -v p="$(printf ':%04X' "$port")" \
        '$4 == "0A" && substr($2, length($2) - 4) == p { found = 1 } END { exit !found }' \
        /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
for _ in $(seq 200); do listening && break; kill -0 "$host" || break; sleep 0.1; done
out=$("$prefix/bin/observerctl" --port "$port" --timeout 20 --verbose design on 2>&1) || {
    echo "observerctl failed: $out"; exit 1; }
echo "$out"
grep -qx "<- ToolChanged 1 (SingleSelect)" <<<"$out"
grep -qx "<- SetDesignMode true" <<<"$out"

# The inspector runs from the prefix too (its help needs no display).
"$prefix/bin/inspector" --help | grep -q "^Usage: inspector" || { echo "inspector does not run"; exit 1; }
echo "install tree ok"
