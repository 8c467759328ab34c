#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
olvec_install_deps
olvec_build build
exec ./build/src/shell/olvec-vorne "$@"
