#!/usr/bin/env bash
# Builds the sample game folder from sample/src with the project's own tools.
# Usage: scripts/build-sample.sh TOOLS_DIR OUT_DIR
#   TOOLS_DIR holds zadevuzi, gisbuild and gxpack (e.g. build/bin).
#   OUT_DIR is rebuilt from scratch; a folder this script did not make is never
#   deleted (it must be missing, empty, or carry the marker file).
# Loose in OUT_DIR: system/sysconf.ini (the author's settings, and the list of
# further packs to open), bincode/ovincode.zar and scripts/ (where the engine's
# AutoCompile reads the scripts and writes the image). Everything else is
# packed into OUT_DIR/system.gxp, with the image sets built from sample/src/uigis.
set -euo pipefail

MARKER=.built-by-build-sample
# Sources that never go into the pack: they are built, or must stay loose.
UNPACKED=(scripts system uigis)

fail() {
    echo "build-sample: $*" >&2
    exit 1
}

# Runs a tool quietly; on failure shows everything it said and stops.
run() {
    local output
    output=$("$@" 2>&1) || { [ -n "$output" ] && echo "$output" >&2; fail "$(basename "$1") failed"; }
}

check_tools() {
    local tool
    for tool in zadevuzi gisbuild gxpack; do
        [ -x "$TOOLS/$tool" ] || fail "$TOOLS/$tool is missing (build it first)"
    done
}

# Empties OUT_DIR when it is ours, refuses anything else that is not empty.
prepare_out_dir() {
    case "$OUT/" in "$SRC/"*) fail "$OUT is inside the sources" ;; esac
    if [ -e "$OUT" ] && [ ! -d "$OUT" ]; then
        fail "$OUT exists and is not a folder"
    fi
    if [ -d "$OUT" ] && [ -n "$(ls -A "$OUT")" ]; then
        [ -f "$OUT/$MARKER" ] || fail "refusing to replace $OUT: it is not empty and was not made by build-sample.sh"
        rm -rf "$OUT"
    fi
    mkdir -p "$OUT"
    echo "Made by scripts/build-sample.sh from sample/src; rebuilt from scratch on every run." > "$OUT/$MARKER"
}

# The pack's content: every source folder except the unpacked ones, plus the built image sets.
stage_pack() {
    local staging=$1 entry name set
    mkdir -p "$staging/uigis"
    for entry in "$SRC"/*; do
        name=$(basename "$entry")
        [[ " ${UNPACKED[*]} " == *" $name "* ]] && continue
        cp -R "$entry" "$staging/"
    done
    for set in "$SRC"/uigis/*/; do
        set=${set%/}
        run "$TOOLS/gisbuild" "$set" "$staging/uigis/$(basename "$set").gis"
    done
}

compile_scripts() {
    local output
    # Warnings do not stop the build, but they are shown.
    output=$("$TOOLS/zadevuzi" "$SRC/scripts" "$OUT/bincode" -a -mc 2>&1) || { echo "$output" >&2; fail "zadevuzi failed"; }
    [ -z "$output" ] || echo "$output" >&2
    mkdir -p "$OUT/scripts"
    cp -R "$SRC/scripts/." "$OUT/scripts/"
}

main() {
    [ $# -eq 2 ] || { echo "usage: build-sample.sh TOOLS_DIR OUT_DIR" >&2; exit 2; }
    TOOLS=$(realpath -m "$1")
    OUT=$(realpath -m "$2")
    SRC=$(realpath "$(dirname "$0")/../sample/src")
    check_tools
    prepare_out_dir
    compile_scripts
    mkdir -p "$OUT/system"
    cp "$SRC/system/sysconf.ini" "$OUT/system/"
    stage_pack "$OUT/.pack"
    run "$TOOLS/gxpack" create "$OUT/system.gxp" "$OUT/.pack"
    rm -rf "$OUT/.pack"
    echo "build-sample: built $OUT" >&2
}

main "$@"
