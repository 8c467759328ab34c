#!/usr/bin/env bash
# A PostgreSQL server of its own for the tests: made in a temporary folder
# by an unprivileged user (the server refuses to run as root), on a free
# port of 127.0.0.1, its socket in that folder; stopped and removed when the
# command ends, whatever happens.
#   tools/pg/with-postgres.sh COMMAND...   runs COMMAND with OLVEC_TEST_PG_URL
#                                          (the administrator's address) and
#                                          OLVEC_TEST_PG_DIR set
#   tools/pg/with-postgres.sh stop|start DIR   stops or starts that server again
#                                          (the tests of a server that goes away)
# Where no server can be started the command runs without it, the reason in
# OLVEC_TEST_PG_WHY (the tests skip and say it); under CI=true that fails.
set -euo pipefail

#   OLVEC_PG_BINDIR   the server's programs (default: the newest installed)
#   OLVEC_PG_FSYNC=on the server writes through to the disk (off by default:
#                     the tests need no durability; the benchmark's figures do)
bindir=${OLVEC_PG_BINDIR:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)}

as_owner() { # runs "$@" as the owner of the server's folder
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$(stat -c %U "$dir")" -- "$@"
    else
        "$@"
    fi
}

pg_start() {
    as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1 && return 0
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 30 \
        -o "-p $(cat "$dir/port") -k $dir -c listen_addresses=127.0.0.1 -c fsync=${OLVEC_PG_FSYNC:-off} -c max_connections=100" \
        start >/dev/null
}

pg_stop() {
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null
}

case "${1:-}" in
stop | start)
    dir=$2
    "pg_$1"
    exit 0
    ;;
"")
    echo "usage: $0 COMMAND... | stop DIR | start DIR" >&2
    exit 2
    ;;
esac

why=""
dir=""
cleanup() {
    if [ -n "$dir" ]; then
        [ -f "$dir/data/postmaster.pid" ] && pg_stop 2>/dev/null || true
        rm -rf "$dir"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_server() {
    [ -x "$bindir/initdb" ] || { why="no PostgreSQL server installed (Debian package postgresql)"; return 1; }
    dir=$(mktemp -d "${TMPDIR:-/tmp}/olvec-pg.XXXXXX")
    chmod 700 "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        # The server runs as nobody; the folder is its own.
        id nobody >/dev/null 2>&1 || { why="no unprivileged user 'nobody' to run the server"; return 1; }
        chown nobody "$dir"
    fi
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' >"$dir/port"
    password=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    echo "$password" >"$dir/password"
    chmod 600 "$dir/port" "$dir/password"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir/port" "$dir/password"
    (cd "$dir" && as_owner "$bindir/initdb" -D "$dir/data" -U olvec_admin --pwfile="$dir/password" \
        --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1) ||
        { why="initdb failed: $(tail -n 1 "$dir/initdb.log")"; return 1; }
    (cd "$dir" && pg_start) || { why="the server did not start: $(tail -n 1 "$dir/log" 2>/dev/null)"; return 1; }
    export OLVEC_TEST_PG_URL="postgresql://olvec_admin:$password@127.0.0.1:$(cat "$dir/port")/postgres"
    export OLVEC_TEST_PG_DIR="$dir"
    export OLVEC_TEST_PG_SCRIPT
    OLVEC_TEST_PG_SCRIPT="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
}

if ! start_server; then
    if [ "${CI:-}" = true ]; then
        echo "PostgreSQL for the tests: $why" >&2
        exit 1
    fi
    echo "PostgreSQL for the tests: $why; its tests are skipped" >&2
    export OLVEC_TEST_PG_WHY="$why"
fi
"$@"
