#!/usr/bin/python3
"""Runs a command in an X session of its own: an Xvfb on a display the
server chose itself (-displayfd, so no two runs ever race for a number), a
D-Bus session bus and an accessibility bus of its own. The command starts
only once X accepts connections and the accessibility bus answers.

  tools/a11y/in_own_session.py COMMAND ARGS...

Exits with the command's status; 1 when the session could not be made.
Every process it started is ended when the command ends.
"""
import ctypes
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

READY_SECONDS = 60


def fail(why):
    print("in_own_session: " + why, file=sys.stderr, flush=True)
    return 1


def read_line(fd, timeout):
    """One line written to the pipe `fd`, or None when none came in time
    (or the writer ended first)."""
    data = b""
    end = time.time() + timeout
    os.set_blocking(fd, False)
    while b"\n" not in data and time.time() < end:
        try:
            chunk = os.read(fd, 4096)
        except BlockingIOError:
            time.sleep(0.05)
            continue
        if not chunk:
            break
        data += chunk
    return data.split(b"\n")[0].decode() if b"\n" in data else None


def accepts_connections(display):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect("/tmp/.X11-unix/X%d" % display)
        return True
    except OSError:
        return False
    finally:
        s.close()


def wait_until(probe, timeout):
    end = time.time() + timeout
    while time.time() < end:
        if probe():
            return True
        time.sleep(0.1)
    return probe()


def start_with_pipe(args, option, env):
    """Starts `args` + [option, fd] and reads the line it writes to fd."""
    r, w = os.pipe()
    proc = subprocess.Popen(args + [option, str(w)], pass_fds=(w,), env=env,
                            stdin=subprocess.DEVNULL)
    os.close(w)
    line = read_line(r, READY_SECONDS)
    os.close(r)
    return proc, line


PR_SET_CHILD_SUBREAPER = 36


def orphans():
    """The processes left to this one by the buses it started."""
    me, found = os.getpid(), []
    for name in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[1]) == me and fields[0] != "Z":
                found.append(int(name))
        except (OSError, ValueError, IndexError):
            pass
    return found


def end_orphans():
    """Ends what the buses started (the accessibility bus's daemon, its
    registry) and reaps it, so nothing of the session outlives it."""
    for pid in orphans():
        try:
            os.kill(pid, signal.SIGTERM)
        except OSError:
            pass
    end = time.time() + 10
    while time.time() < end:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.1)


def main():
    if len(sys.argv) < 2:
        return fail("usage: in_own_session.py COMMAND ARGS...")
    # What the buses start outlives them; it comes back to this process.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    started = []
    scratch = tempfile.mkdtemp(prefix="olvec-a11y-")
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XAUTHORITY"):
        env.pop(name, None)
    env["XDG_RUNTIME_DIR"] = scratch
    os.chmod(scratch, 0o700)
    try:
        xvfb, number = start_with_pipe(["Xvfb", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x1024x24"],
                                       "-displayfd", env)
        started.append(xvfb)
        if number is None or not number.strip().isdigit():
            return fail("Xvfb named no display")
        display = int(number)
        if not wait_until(lambda: accepts_connections(display), READY_SECONDS):
            return fail("Xvfb on :%d accepts no connections" % display)
        env["DISPLAY"] = ":%d" % display

        bus, address = start_with_pipe(["dbus-daemon", "--session", "--nofork", "--nopidfile"],
                                       "--print-address", env)
        started.append(bus)
        if not address:
            return fail("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address.strip()

        # The session bus starts the accessibility bus's launcher when asked
        # for its address; asked until it answers.
        def a11y_bus():
            got = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                  "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            return got.returncode == 0 and b"unix:" in got.stdout
        if not wait_until(a11y_bus, READY_SECONDS):
            return fail("the accessibility bus does not answer")
        print("in_own_session: display :%d, own session and accessibility bus" % display, flush=True)
        return subprocess.call(sys.argv[1:], env=env)
    finally:
        for proc in reversed(started):
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        end_orphans()
        subprocess.run(["rm", "-rf", scratch])


if __name__ == "__main__":
    sys.exit(main())
