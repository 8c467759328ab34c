#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

OLVEC_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
                qt6-translations-l10n  # Qt's own texts (buttons, file dialogs) in Ukrainian and Russian
                libxml2-dev libsimpleini-dev libgl-dev
                libqt6sql6-sqlite  # the site book's database driver
                libqt6sql6-psql postgresql  # a team's book on a server; the tests start their own
                poppler-utils  # pdftotext: the report tests read the PDF text
                xvfb xauth dbus at-spi2-core python3-pyatspi  # accessibility check (tools/a11y)
                python3 e2fsprogs mount util-linux  # the question on a terminal; the real removable volume
                                                    # (mkfs.ext4, losetup, mount, unshare)
                clang libclang-rt-14-dev llvm-14  # checked build and fuzzing; llvm-14 symbolizes reports
                                                  # and gives llvm-profdata and llvm-cov (fuzz/coverage.sh)
                librsvg2-bin help2man            # icon sizes and the manual page, made at build time
                desktop-file-utils appstream dpkg-dev file lintian)  # install checks and the Debian package

olvec_missing_packages() {
    local p missing=()
    for p in "${OLVEC_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]:-}"
}

olvec_install_deps() {
    local missing
    missing=$(olvec_missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "Missing packages: $missing" >&2
            echo "Install them with:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
            exit 1
        fi
    fi
    echo "Installing: $missing"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

olvec_build() {
    local dir=${1:-build}
    shift || true
    local gen=()
    command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}
