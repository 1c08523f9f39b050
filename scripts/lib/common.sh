# Sourced by the scripts beside it, not run: what several of them need alike.

# Prints the comment block at the top of the calling script (its usage), without the "#".
script_help() {
    sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"
}

# Qt wants a private runtime folder (XDG_RUNTIME_DIR, mode 0700). When the session has none
# (CI, containers), one is made under TMPDIR; remove_runtime_dir takes it away again, and only
# a folder made here.
ensure_runtime_dir() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/runtime-XXXXXX")
        export XDG_RUNTIME_DIR
        made_runtime_dir=$XDG_RUNTIME_DIR
    fi
}

remove_runtime_dir() {
    if [ -n "${made_runtime_dir:-}" ]; then
        rm -rf "$made_runtime_dir"
        made_runtime_dir=""
    fi
}
