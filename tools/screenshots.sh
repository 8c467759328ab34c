#!/usr/bin/env bash
# Makes the pictures of the program in docs/screenshots (README and the
# AppStream metainfo show them) by driving the program offscreen. Run again
# after a change of look:  tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || { echo "no build in $build: run ./run.sh or cmake first" >&2; exit 1; }
cmake --build "$build" --target screenshots olvec_language_catalogs
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 LANG=C.UTF-8 \
    "$build/src/shell/screenshots" docs/screenshots "$build/src/shell/language"
