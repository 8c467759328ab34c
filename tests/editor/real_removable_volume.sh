#!/usr/bin/env bash
# The panel's drive as a real removable volume: an ext4 image on a loop
# device, marked removable by a file holding 1 bound over its sysfs flag,
# mounted; all of it in a private mount namespace, gone when the test ends.
# The command line and the editor (RealVolumeTest) find it through the
# system's own drive search, read it, write it with a copy and read it back;
# then the volume is remounted read-only, and then filled up.
# Needs root and loop devices; elsewhere it is skipped (exit 77), saying why.
#   real_removable_volume.sh PATH-TO-olvec-vorne-cli PATH-TO-test_real_volume
set -euo pipefail

skip() { echo "SKIPPED: $*"; exit 77; }

if [ "${1:-}" != --inside ]; then
    cli=$(realpath "$1") editor=$(realpath "$2")
    [ "$(id -u)" -eq 0 ] || skip "needs root (loop devices, mounts)"
    for tool in losetup mkfs.ext4 unshare mount umount; do
        command -v "$tool" >/dev/null || skip "$tool is missing"
    done
    [ -e /dev/loop-control ] || skip "no loop devices (/dev/loop-control)"
    unshare -m --propagation private true 2>/dev/null || skip "no private mount namespace (unshare -m)"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    truncate -s 8M "$work/volume.img"
    # No blocks kept back for root: full is full for this test too.
    mkfs.ext4 -q -F -m 0 -L PANEL "$work/volume.img"
    set +e
    unshare -m --propagation private "$0" --inside "$cli" "$editor" "$work"
    status=$?
    exit $status
fi

cli=$2 editor=$3 work=$4
mnt=$work/mnt
mkdir -p "$mnt" "$work/data"
export XDG_DATA_HOME=$work/data
loop=$(losetup -f --show "$work/volume.img" 2>/dev/null) || skip "no free loop device"
n=$(basename "$loop")
cleanup() {
    umount "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null
    umount "/sys/block/$n/removable" 2>/dev/null
    losetup -d "$loop"
}
trap cleanup EXIT
echo 1 > "$work/one"
mount --bind "$work/one" "/sys/block/$n/removable" 2>/dev/null || skip "sysfs flag of $n cannot be bound over"
mount "$loop" "$mnt"
echo "volume: $loop (removable $(cat /sys/block/$n/removable)) at $mnt"

failures=0
check() { # check WHAT COMMAND...
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
run() { # run STATUS ARGS...: the command line, its status and output kept
    local want=$1; shift
    set +e
    "$cli" "$@" >"$work/out" 2>"$work/err"
    got=$?
    set -e
    [ "$got" -eq "$want" ] || { echo "     status $got, not $want: $*"; cat "$work/out" "$work/err"; return 1; }
}
same() { cmp -s "$1" "$2"; }
has() { grep -qF -- "$2" "$1" || { echo "     no \"$2\" in:"; cat "$1"; return 1; }; }
backups() { ls "$XDG_DATA_HOME/OlvecVORNE/panel-backups" 2>/dev/null | wc -l; }

# A volume without the panel's file: the search finds nothing.
check "an empty removable volume is no panel" run 1 panel read -o "$work/copy.xml"
check "  and the search says so" has "$work/err" "the device is not connected"

# The panel's file, its first zone named FROM PANEL; mine names it MINE.
"$cli" new --model 8 --lang EN -o "$work/new.xml"
sed 's|<name>ZONE 1</name>|<name>FROM PANEL</name>|' "$work/new.xml" > "$mnt/CONFIG.XML"
sed 's|<name>ZONE 1</name>|<name>MINE</name>|' "$work/new.xml" > "$work/mine.xml"
cp "$mnt/CONFIG.XML" "$work/panel.xml"
sync

check "panel read finds the volume and copies its file" run 0 panel read -o "$work/copy.xml"
check "  byte for byte" same "$work/copy.xml" "$work/panel.xml"
check "panel write --yes writes and checks" run 0 panel write "$work/mine.xml" --yes --lang EN
check "  and says so" has "$work/out" "written and verified: $mnt/CONFIG.XML"
check "  keeping one copy" test "$(backups)" -eq 1
check "  of the old file" same "$XDG_DATA_HOME/OlvecVORNE/panel-backups/$(ls "$XDG_DATA_HOME/OlvecVORNE/panel-backups")" "$work/panel.xml"
# What the volume holds, read after it was mounted anew.
umount "$mnt"; mount "$loop" "$mnt"
check "  what the volume holds after a new mount is mine" has "$mnt/CONFIG.XML" "<name>MINE</name>"
check "  and panel read gives it back" run 0 panel read -o "$work/back.xml"
check "  the same bytes" same "$work/back.xml" "$mnt/CONFIG.XML"

# The editor: search, read, write, read back.
cp "$work/panel.xml" "$mnt/CONFIG.XML"; sync
check "the editor reads and writes the volume" env OLVEC_REAL_VOLUME="$mnt" "$editor" readAndWrite

# Read-only: read, never written, the file stays.
cp "$work/panel.xml" "$mnt/CONFIG.XML"; sync
mount -o remount,ro "$mnt"
check "read-only: panel read still reads" run 0 panel read -o "$work/ro.xml"
check "read-only: panel write fails" run 1 panel write "$work/mine.xml" --yes --lang EN
check "  saying why" has "$work/err" "Read-only file system"
check "  the file unchanged" same "$mnt/CONFIG.XML" "$work/panel.xml"
check "read-only: the editor's write fails, the file stays" env OLVEC_REAL_VOLUME="$mnt" "$editor" readOnly
mount -o remount,rw "$mnt"

# Full: the new file cannot be written beside the old one.
mkdir "$mnt/fill"
dd if=/dev/zero of="$mnt/fill/space" bs=64k status=none 2>/dev/null || true
for i in $(seq 1 64); do head -c 4096 /dev/zero > "$mnt/fill/small$i" 2>/dev/null || break; done
sync
check "full: panel write fails" run 1 panel write "$work/mine.xml" --yes --lang EN
check "  saying why" has "$work/err" "No space left on device"
check "  the file unchanged" same "$mnt/CONFIG.XML" "$work/panel.xml"
check "  and nothing left beside it" test "$(ls -A "$mnt" | tr '\n' ' ')" = "CONFIG.XML fill lost+found "
check "full: the editor's write fails, the file stays" env OLVEC_REAL_VOLUME="$mnt" "$editor" full

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
