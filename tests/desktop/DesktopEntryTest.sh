#!/bin/bash
# Installs the build into a scratch prefix as a user would (cmake --install, then the MIME and
# desktop databases), and checks that the desktop knows the entry and the project-file type: the
# entry is valid, a project is recognised by its name or by its signature, and the type opens in
# FernixDC. Usage: DesktopEntryTest.sh BUILD_DIR SAMPLE_PROJECT
set -u
build=$1
sample=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fx-desktop-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Nothing may reach the real home or the system's databases.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/prefix/share XDG_DATA_DIRS=$scratch/prefix/share
export XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/home/.cache XDG_CONFIG_DIRS=$scratch/etc
mkdir -p "$HOME"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "cmake --install"; }
for file in share/applications/FernixDC.desktop share/mime/packages/FernixDC-mime.xml \
    share/icons/hicolor/64x64/apps/FernixDC.png lib/FernixDC/FernixDC lib/FernixDC/Standard.txl \
    lib/FernixDC/TipOfTheDay.txt lib/FernixDC/Splash.png lib/FernixDC/Logo.png lib/FernixDC/FernixDC.png; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ "$(readlink -f "$prefix/bin/FernixDC")" = "$(readlink -f "$prefix/lib/FernixDC/FernixDC")" ] ||
    fail "bin/FernixDC does not lead to the program"

desktop-file-validate "$prefix/share/applications/FernixDC.desktop" || fail "desktop-file-validate"
update-mime-database "$prefix/share/mime" || fail "update-mime-database"
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"

# By name (either extension, any case) and, without a known extension, by the file's signature.
cp "$sample" "$scratch/Copy.HQDS"
cp "$sample" "$scratch/renamed-project"
printf 'not a project\n' >"$scratch/notes.txt"
expect_type() {
    local type
    type=$(gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = "$2" ] || fail "$(basename "$1"): content type '$type', expected '$2'"
}
expect_type "$sample" application/x-fernixdc-project
expect_type "$scratch/Copy.HQDS" application/x-fernixdc-project
expect_type "$scratch/renamed-project" application/x-fernixdc-project
expect_type "$scratch/notes.txt" text/plain

# The file manager's choice for the type is this program's entry, once its bin/ is on the path
# (the desktop leaves out an entry whose program it cannot find).
PATH=$prefix/bin:$PATH gio mime application/x-fernixdc-project >"$scratch/mime.txt" 2>&1
grep -q 'FernixDC.desktop' "$scratch/mime.txt" || { cat "$scratch/mime.txt"; fail "FernixDC is not an application of the type"; }

[ "$failures" -eq 0 ] && echo "desktop entry and project type: ok"
exit "$failures"
