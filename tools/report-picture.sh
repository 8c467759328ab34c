#!/usr/bin/env bash
# Renders the first page of a sample configuration report to
# docs/report-page.png, the picture README shows. Needs a build in build/
# (or $1) and pdftoppm from poppler-utils.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/src/cli/olvec-vorne-cli" report --lang EN "$root/tests/document/data/modules_before_scenarios.xml" \
    -o "$work/report.pdf"
pdftoppm -png -gray -scale-to 640 -f 1 -l 1 -singlefile "$work/report.pdf" "$root/docs/report-page"
echo "$root/docs/report-page.png"
