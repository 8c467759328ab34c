#!/usr/bin/env python3
"""`panel write`'s y/N question on a real terminal: the tool runs on a
pseudo-terminal and is answered as a person would, with y, yes, Enter, n,
and the end of input (Ctrl+D). Only y and yes write.

  write_question_on_terminal.py PATH-TO-olvec-vorne-cli
"""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60
MINE = b"<name>KITCHEN</name>"  # the first zone's name in mine, not in the panel's
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def read_until(fd, wanted, seen):
    """Reads the terminal until `wanted` shows (or it closes, or time runs
    out); returns everything read so far."""
    end = time.time() + TIMEOUT
    while (wanted is None or wanted not in seen) and time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the other side closed
            break
        if not chunk:
            break
        seen += chunk
    return seen


def ask(cli, folder, answer):
    """Runs `panel write` on a terminal, answers `answer` to its question;
    returns (status, what the terminal showed)."""
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"), LANG="C.UTF-8")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(cli, [cli, "panel", "write", "mine.xml", "--drive", "stick", "--lang", "EN"], env)
    shown = read_until(fd, b"[y/N] ", b"")
    if b"[y/N] " in shown:
        os.write(fd, answer)
    shown = read_until(fd, None, shown)
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    return (os.waitstatus_to_exitcode(status), shown.decode("utf-8", "replace"))


def main():
    cli = os.path.abspath(sys.argv[1])
    # Answers as typed: the terminal turns Enter (CR) into the line's end;
    # Ctrl+D on an empty line is the end of input.
    cases = [("y", b"y\r", True), ("yes", b"yes\r", True), ("YES", b"YES\r", True),
             ("Enter", b"\r", False), ("n", b"n\r", False), ("no", b"no\r", False),
             ("end of input", b"\x04", False)]
    for name, answer, writes in cases:
        folder = tempfile.mkdtemp()
        try:
            os.mkdir(os.path.join(folder, "stick"))
            made = subprocess.run([cli, "new", "--model", "8", "--lang", "EN", "-o", os.path.join(folder, "stick", "CONFIG.XML")])
            # Mine: the same model with a change the question lists.
            subprocess.run([cli, "new", "--model", "8", "--lang", "EN", "-o", os.path.join(folder, "mine.xml")])
            with open(os.path.join(folder, "mine.xml"), "rb") as f:
                mine = f.read().replace(b"<name>ZONE 1</name>", MINE, 1)
            with open(os.path.join(folder, "mine.xml"), "wb") as f:
                f.write(mine)
            with open(os.path.join(folder, "stick", "CONFIG.XML"), "rb") as f:
                old = f.read()
            if made.returncode != 0 or mine == old or MINE in old:
                check(False, "%s: the documents could not be made" % name)
                continue
            status, shown = ask(cli, folder, answer)
            with open(os.path.join(folder, "stick", "CONFIG.XML"), "rb") as f:
                now = f.read()
            backups = os.path.join(folder, "data", "OlvecVORNE", "panel-backups")
            copies = os.listdir(backups) if os.path.isdir(backups) else []
            check("Write mine.xml to stick/CONFIG.XML?" in shown and "[y/N] " in shown,
                  "%s: the question is asked on the terminal" % name)
            if writes:
                check(status == 0 and MINE in now and len(copies) == 1 and "written and verified" in shown,
                      "%s: written, with a copy (status %d)" % (name, status))
            else:
                check(status == 1 and now == old and not copies and "not written" in shown,
                      "%s: not written, no copy (status %d)" % (name, status))
            if failures:
                print(shown)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
