#!/usr/bin/env bash
# The scripts a developer runs: each answers --help with its usage and status 0 without building
# or running anything, and setup builds where --build-dir says, with --asan and --werror only
# while they are asked for. setup runs against stand-ins for cmake and dpkg-query that record
# what they are asked, so nothing is configured, built or installed.
#
#   check_scripts.sh SOURCE_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"
case "${1:-}" in -h|--help) script_help; exit 0 ;; esac
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/check-scripts-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

scripts=()
for f in "$source"/scripts/* "$source"/tests/*.sh "$source"/.ci/run; do
    [ -f "$f" ] && [ -x "$f" ] && scripts+=("$f")
done
[ ${#scripts[@]} -ge 7 ] || fail "only ${#scripts[@]} scripts found under $source"
for f in "${scripts[@]}"; do
    name=${f#"$source"/}
    if ! out=$(timeout 20 "$f" --help </dev/null 2>&1); then
        fail "$name --help exits with an error: $out"
    elif ! grep -q "${f##*/}" <<<"$out"; then
        fail "$name --help does not name the script: $out"
    fi
done

# setup, with cmake and dpkg-query recording their arguments instead of running.
mkdir "$work/bin"
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $*" >>"$CHECK_SCRIPTS_LOG"
EOF
cat >"$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
printf 'install ok installed'
EOF
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query"
export CHECK_SCRIPTS_LOG="$work/cmake.log"
# Runs setup with the arguments; prints what it asked cmake to configure (the first call).
setup() {
    : >"$CHECK_SCRIPTS_LOG"
    (cd "$work" && PATH="$work/bin:$PATH" "$source/scripts/setup" "$@" >/dev/null) \
        || fail "setup $* exits with an error"
    head -1 "$CHECK_SCRIPTS_LOG"
}
expect() {
    local what=$1 configured=$2
    shift 2
    for word in "$@"; do
        [[ " $configured " == *" $word "* ]] || fail "$what: cmake is not given '$word': $configured"
    done
}

configured=$(setup --build-dir "$work/tree" --werror)
expect "a new tree" "$configured" "-B $work/tree" -DOBSERVER_WERROR=ON -DOBSERVER_ASAN=OFF
grep -q -- "--build $work/tree " "$CHECK_SCRIPTS_LOG" || fail "setup does not build $work/tree"
mkdir -p "$work/tree"
touch "$work/tree/CMakeCache.txt"
# Once the tree exists, each run sets both again: a flag not given is dropped from the cache.
expect "the tree again" "$(setup --build-dir "$work/tree")" "cmake $work/tree" -DOBSERVER_WERROR=OFF \
    -DOBSERVER_ASAN=OFF
expect "with --asan" "$(setup --build-dir="$work/tree" --asan)" "cmake $work/tree" \
    -DOBSERVER_ASAN=ON -DOBSERVER_WERROR=OFF
# A relative folder is taken from where setup runs.
expect "a relative folder" "$(setup --build-dir relative)" "-B relative"
for bad in "--build-dir" "--no-such-option"; do
    if (cd "$work" && PATH="$work/bin:$PATH" "$source/scripts/setup" $bad >/dev/null 2>&1); then
        fail "setup $bad is accepted"
    fi
done

[ $status -eq 0 ] && echo "scripts: ${#scripts[@]} answer --help; setup follows --build-dir, --asan and --werror"
exit $status
