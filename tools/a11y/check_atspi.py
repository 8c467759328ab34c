#!/usr/bin/python3
"""Keyboard and screen-reader check of the running program through AT-SPI.

Run under an X server with an accessibility bus, for example:
  xvfb-run -a dbus-run-session -- /usr/bin/python3 tools/a11y/check_atspi.py build/src/shell/olvec-vorne
Starts the program, then checks in its accessibility tree that the model
pictures take focus and that a model is chosen with keys alone; that the
editor's toolbar buttons have names; and, after Enter on a zone row, that the
detail panel's fields are reported as showing, with a size, and named.
Prints what it finds; exits 1 when a check fails.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def walk(node, depth=0, limit=40):
    if node is None or depth > limit:
        return
    yield node
    for i in range(node.childCount):
        try:
            yield from walk(node.getChildAtIndex(i), depth + 1, limit)
        except Exception:
            pass


def find_app(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and name in (app.name or ""):
                return app
        time.sleep(0.5)
    return None


def focused(app):
    for n in walk(app):
        try:
            if n.getState().contains(pyatspi.STATE_FOCUSED):
                return n
        except Exception:
            pass
    return None


def key(sym):
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
    time.sleep(0.6)


XK = {"Return": 0xff0d, "Right": 0xff53, "Escape": 0xff1b, "Tab": 0xff09, "Down": 0xff54}


def main():
    program = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", HOME=home,
               QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([program], env=env, cwd=home)
    try:
        app = find_app("OlvecVORNE")
        check(app is not None, "the program is in the accessibility tree")
        if app is None:
            return
        time.sleep(2)
        pictures = [n for n in walk(app) if n.name in ("Olvec VORNE 4", "Olvec VORNE 8", "Olvec VORNE 16")
                    and n.getState().contains(pyatspi.STATE_FOCUSABLE)]
        check(len(pictures) == 3, "the three model pictures take focus (%d found)" % len(pictures))
        f = focused(app)
        check(f is not None and f.name == "Olvec VORNE 4", "the first picture has the focus (%s)" % (f and f.name))
        key(XK["Right"])
        f = focused(app)
        check(f is not None and f.name == "Olvec VORNE 8", "Right moves to the second picture (%s)" % (f and f.name))
        key(XK["Return"])
        key(XK["Return"])
        time.sleep(2)
        editors = [n for n in walk(app) if "VORNE8_1" in (n.name or "")]
        check(bool(editors), "Enter, Enter opened an editor of the 8-zone model")

        buttons = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and n.getState().contains(pyatspi.STATE_SHOWING)]
        unnamed = [b for b in buttons if not (b.name or "").strip()]
        check(not unnamed, "every shown button has a name (%d of %d without)" % (len(unnamed), len(buttons)))
        for b in buttons:
            if b.name and ("Завантаження" in b.name or "зміну" in b.name):
                print("     button:", b.name)

        # From the navigation menu, Tab reaches the zones grid; Enter on its
        # current row opens the row's panel.
        f = focused(app)
        print("     focus in the editor:", f and f.getRoleName(), f and f.name)
        key(XK["Tab"])
        f = focused(app)
        print("     focus after Tab:", f and f.getRoleName(), f and f.name,
              "in", f and f.parent and f.parent.getRoleName(), f and f.parent and f.parent.name)
        key(XK["Return"])
        time.sleep(1)
        fields = [n for n in walk(app, limit=60) if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
                                                                     pyatspi.ROLE_SPIN_BUTTON)
                  and n.getState().contains(pyatspi.STATE_SHOWING)]
        f = focused(app)
        print("     focus after Enter:", f and f.getRoleName(), f and f.name)
        for n in fields:
            ext = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print("     field:", n.getRoleName(), repr(n.name), ext.width, "x", ext.height)
        sized = [n for n in fields if n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0]
        check(bool(sized) and len(sized) == len(fields), "the panel's fields are showing with a size")
        unnamed = [n for n in fields if not (n.name or "").strip()]
        check(not unnamed, "every shown field has a name (%d of %d without)" % (len(unnamed), len(fields)))
        key(XK["Escape"])
        f = focused(app)
        check(f is not None and f.getRole() in (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
                                                pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_LIST_ITEM),
              "after Escape the focus is on the grid (%s)" % (f and f.getRoleName()))
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
