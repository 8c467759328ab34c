#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (with a
# PostgreSQL server of its own for the team book's tests); checks
# the installed files and the Debian package (tools/install-check.sh); then
# runs the whole suite again built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, and fuzzes every fuzz target a little.
#   OLVEC_FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips fuzzing)
#   OLVEC_CHECKED=0     skips the checked build and the fuzzing
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
olvec_install_deps
olvec_build build
export QT_QPA_PLATFORM=offscreen
# The team book's tests on a PostgreSQL server of their own, stopped at the end.
(cd build && ../tools/pg/with-postgres.sh ctest --output-on-failure --timeout 600 -j "$(nproc)")
# What `cmake --install` and the Debian package hold, tried as installed.
tools/install-check.sh build

[ "${OLVEC_CHECKED:-1}" = 0 ] && exit 0

# Checked build: clang, so the same build also gives the fuzz targets.
olvec_build build-asan -DCMAKE_CXX_COMPILER=clang++ -DOLVEC_FUZZ=ON
# Any report fails the test that raised it. Suppressions cover third-party
# libraries only (see the file).
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0
(cd build-asan && ../tools/pg/with-postgres.sh ctest --output-on-failure --timeout 900 -j "$(nproc)")

seconds=${OLVEC_FUZZ_SECONDS:-60}
[ "$seconds" -gt 0 ] && fuzz/run.sh build-asan "$seconds"
exit 0
