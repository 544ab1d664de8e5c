#!/usr/bin/env bash
# Makes the Debian package of a build, unpacks it into a scratch root and uses the programs from
# there: the command-line answers, then each menu entry's Exec line under an X server with a
# window manager, and quillrun's first start filling the user's data folder.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
cleanup() {
    jobs -p | xargs -r kill 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$scratch"/package/quillrun_*.deb)
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package names no Qt dependency"
dpkg -x "$deb" "$scratch/root"
usr=$scratch/root/usr

for file in bin/quillrun bin/voxlet share/quillrun/dbfiles/callmast.mdb share/quillrun/help/index.html \
    share/applications/quillrun.desktop share/applications/voxlet.desktop \
    share/icons/hicolor/48x48/apps/quillrun.png share/icons/hicolor/48x48/apps/voxlet.png \
    share/metainfo/io.github.quillrun.quillrun.metainfo.xml; do
    [ -e "$usr/$file" ] || fail "the package has no $file"
done

"$usr/bin/quillrun" --version | grep -qx 'quillrun [0-9]*\.[0-9]*\.[0-9]*' || fail "quillrun --version"
"$usr/bin/quillrun" --help | grep -q -- '--version' || fail "quillrun --help"
"$usr/bin/voxlet" --help >/dev/null || fail "voxlet --help"

export HOME=$scratch/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$HOME"
unset QUILLRUN_HOME QT_QPA_PLATFORM
export QUILLRUN_MSGNUM_FILE=$HOME/msgnum.ini
for entry in quillrun voxlet; do
    exec_line=$(sed -n 's/^Exec=//p' "$usr/share/applications/$entry.desktop")
    log=$scratch/$entry.log
    PATH=$usr/bin:$PATH LOG=$log "$(dirname "$0")/../e2e/virtual_screen.sh" bash -c '
        openbox >/dev/null 2>&1 &
        '"$exec_line"' >"$LOG" 2>&1 &
        program=$!
        for attempt in $(seq 300); do
            xdotool search --onlyvisible --pid $program >/dev/null 2>&1 && break
            kill -0 $program 2>/dev/null || break
            sleep 0.2
        done
        xdotool search --onlyvisible --pid $program >/dev/null 2>&1
        shown=$?
        kill -0 $program 2>/dev/null || echo "(the program had ended)" >>"$LOG"
        kill $program 2>/dev/null
        exit $shown' || fail "the menu entry of $entry opened no window: $(tail -n 20 "$log")"
done
[ -f "$XDG_DATA_HOME/quillrun/dbfiles/callmast.mdb" ] ||
    fail "quillrun's first start did not copy the templates into the user's data folder"
echo "package $(basename "$deb") installs and starts"
