#!/usr/bin/env bash
# Installs a build into a temporary prefix and tries what was installed: the
# command-line tool, the program (offscreen, in English, so it must find its
# catalogs), the desktop entry and the metainfo; then builds the Debian
# package, lists it and runs lintian on it (an error fails).
#   tools/install-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
id=com.olvec.VorneConfigurator

step() { printf '\n== %s\n' "$*"; }
fail() { echo "install check: $*" >&2; exit 1; }

step "cmake --install to $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/olvec-vorne bin/olvec-vorne-cli \
         share/olvec-vorne/language/main.ukr share/olvec-vorne/language/main.rus \
         share/olvec-vorne/language/main.eng share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png share/man/man1/olvec-vorne-cli.1.gz \
         share/man/man1/olvec-vorne.1.gz share/bash-completion/completions/olvec-vorne-cli; do
    [ -s "$prefix/$f" ] || fail "$f not installed"
done
(cd "$prefix" && find . -type f | sort)

step "installed command-line tool"
cli=$prefix/bin/olvec-vorne-cli
"$cli" --version
"$cli" --version | grep -qx "olvec-vorne-cli [0-9.]*" || fail "--version"
"$cli" new --model 8 -o "$work/new.xml"
"$cli" check --model 8 "$work/new.xml"
status=0
"$cli" check --model 8 "$prefix/share/applications/$id.desktop" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "check of a file that is no document ended with $status, not 1"
zgrep -q "Exit status" "$prefix/share/man/man1/olvec-vorne-cli.1.gz" || fail "the man page lacks the --help text"

step "installed program, offscreen, English"
# Installed, the program keeps its settings in the per-user folder, even
# though bin/ is writable here; the catalogs come from the installed data
# folder.
mkdir -p "$work/config/OlvecVORNE"
printf '[Main]\nLanguage=EN\n' > "$work/config/OlvecVORNE/OlvecVORNE.ini"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="olvec.catalogs.info=true" \
    "$prefix/bin/olvec-vorne" 2> "$work/program.log" &
pid=$!
catalog=$prefix/share/olvec-vorne/language/main.eng
for _ in $(seq 150); do
    grep -q "catalogs: \(read\|missing\)" "$work/program.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
cat "$work/program.log"
grep -q "catalogs: read: $catalog" "$work/program.log" || fail "the program did not read $catalog"
! grep -q "catalogs: missing" "$work/program.log" || fail "a catalog was missing"
[ ! -e "$prefix/bin/OlvecVORNE.ini" ] || fail "the program wrote its settings into bin/"

step "desktop entry and metainfo"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

step "Debian package"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
echo "$deb"
dpkg-deb --field "$deb" Package Version Depends Installed-Size
dpkg-deb --contents "$deb"

step "lintian"
# --fail-on error: warnings are shown and do not fail.
lintian --fail-on error --display-info "$deb"
echo "install check passed"
