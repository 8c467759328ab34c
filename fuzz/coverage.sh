#!/usr/bin/env bash
# Builds the fuzz targets with clang's source coverage, runs each committed
# corpus once, and prints per source file the lines, branches and functions
# covered, then the functions of the readers never entered.
#   fuzz/coverage.sh [build folder, default build-coverage]
# The merged profile stays in <build>/coverage/all.profdata, e.g. for
#   llvm-cov show <build>/fuzz/fuzz_import -instr-profile=<build>/coverage/all.profdata src/document/XmlDocument.cpp
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
source tools/deps.sh
olvec_install_deps
build=${1:-build-coverage}
tool() { command -v "$1" || command -v "$1-14" || { echo "coverage: $1 missing" >&2; exit 1; }; }
profdata=$(tool llvm-profdata)
cov=$(tool llvm-cov)

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" $(command -v ninja >/dev/null && echo -G Ninja) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DOLVEC_FUZZ=ON -DOLVEC_COVERAGE=ON -DOLVEC_BUILD_GUI=OFF \
        -DOLVEC_BUILD_TESTS=OFF
fi
cmake --build "$build" --target fuzz_all --parallel "$(nproc)"

out="$build/coverage"
rm -rf "$out"
mkdir -p "$out"
objects=()
for target in $(grep -v '^#' fuzz/targets.txt); do
    exe="$build/fuzz/$target"
    # -runs=0: every corpus input once, no mutation.
    LLVM_PROFILE_FILE="$out/$target.profraw" "$exe" -runs=0 "fuzz/corpus/$target" >"$out/$target.log" 2>&1 ||
        { echo "coverage: $target failed, see $out/$target.log" >&2; exit 1; }
    objects+=(-object "$exe")
done
"$profdata" merge -sparse "$out"/*.profraw -o "$out/all.profdata"

readers=(src/document/ImportProcedure.cpp src/document/XmlDocument.cpp src/document/Importer.cpp
         src/device/EventLogReader.cpp src/device/CatalogFile.cpp src/shell/AppSettings.cpp)
echo "== Every file the targets reach"
"$cov" report "${objects[@]:1}" -instr-profile="$out/all.profdata" -ignore-filename-regex='(autogen|\.rcc/|^/usr/|Fuzz\.cpp$)' |
    sed "s|$PWD/||"
echo
echo "== Functions of the readers never entered"
for f in "${readers[@]}"; do
    "$cov" report "${objects[@]:1}" -instr-profile="$out/all.profdata" -show-functions "$f" 2>/dev/null |
        awk -v file="$f" 'NF > 4 && $3 == $2 && $2 > 0 && $1 != "Name" { sub(/^[^:]*:/, "", $1); print file ": " $1 }'
done | { command -v c++filt >/dev/null && c++filt || cat; }
