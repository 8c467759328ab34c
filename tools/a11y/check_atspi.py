#!/usr/bin/python3
"""Keyboard and screen-reader check of the running program through AT-SPI.

Run under an X server with an accessibility bus of its own, as CTest does:
  /usr/bin/python3 tools/a11y/in_own_session.py /usr/bin/python3 tools/a11y/check_atspi.py build/src/shell/olvec-vorne \
      build/src/cli/olvec-vorne-cli
(tools/deps.sh installs what it needs.)
Starts the program with an empty home, then, with keys alone, as a person
would: chooses the 8-zone model from the pictures; finds the editor's focus on
the section menu and every shown button named; tabs to the zones grid and
opens a zone's panel with Enter, whose fields must be in the tree, showing,
with a size and a name; closes it with Escape (focus on the grid); presses the
toolbar's write button with no panel there and closes the message (focus on
the grid again); and saves the configuration to a file through the file
dialog. Then, with two sites and a modification record the command line put
into the book (its path the second argument), opens the Sites window with
Ctrl+Shift+B: every control named, a search typed, Tab down the window
from the list to the records' button, and the record opened in its window,
its controls named; and the site book's dialog from the Sites window's
button, its fields reached with Tab, each named. Prints what it finds; exits
1 when a check fails.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

failures = []
XK = {"b": 0x62, "space": 0x20, "Return": 0xff0d, "Right": 0xff53, "Down": 0xff54, "End": 0xff57, "BackSpace": 0xff08, "z": 0x7a, "Up": 0xff52, "F10": 0xffc7, "Escape": 0xff1b, "Tab": 0xff09,
      "ShiftTab": 0xfe20}
VIEWS = (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST)
FIELDS = (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON)
WRITE = "Завантаження даних в прилад"
SAVE = "Завантаження даних в файл"


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def wait_for(probe, timeout=15.0):
    """The first true value of probe() within timeout seconds; the last one
    otherwise. A slow machine (or a sanitizer build) only waits longer."""
    end = time.time() + timeout
    while True:
        try:
            value = probe()
        except Exception:
            value = None
        if value or time.time() > end:
            return value
        time.sleep(0.25)


def walk(node, depth=0, limit=60):
    if node is None or depth > limit:
        return
    yield node
    for i in range(node.childCount):
        try:
            yield from walk(node.getChildAtIndex(i), depth + 1, limit)
        except Exception:
            pass


def find_app(name):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and name in (app.name or ""):
                return app
        return None
    return wait_for(probe, 30)


def has_focus(n):
    """Qt reports the current cell of every item view as focused; such a
    cell holds the keyboard focus only when its view does too."""
    if not n.getState().contains(pyatspi.STATE_FOCUSED):
        return False
    p = n.parent
    while p is not None:
        if p.getRole() in VIEWS:
            return p.getState().contains(pyatspi.STATE_FOCUSED)
        if p.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW):
            break
        p = p.parent
    return True


def focused(app):
    found = []
    for n in walk(app):
        try:
            if has_focus(n):
                found.append(n)
        except Exception:
            pass
    # The innermost: a view's cell before the view, a control before its frame.
    return found[-1] if found else None


def describe(n):
    return "%s %r" % (n.getRoleName(), n.name) if n is not None else "nothing"


def focus_where(app, want):
    """Waits until the focused object satisfies want(); returns it, or the
    object holding the focus at the end."""
    return wait_for(lambda: (lambda f: f if f is not None and want(f) else None)(focused(app))) or focused(app)


def key(sym):
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
    time.sleep(0.3)


CONTROL = 37  # the key code of Control_L in the X server's default map


SHIFT = 50    # Shift_L's


def chord(modifier_code, sym):
    """Holds modifiers (by key code; one or a tuple) while a key (by key
    symbol) is pressed."""
    codes = modifier_code if isinstance(modifier_code, tuple) else (modifier_code,)
    for code in codes:
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
    for code in reversed(codes):
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)
    time.sleep(0.3)


def is_cell(f):
    return f.getRole() == pyatspi.ROLE_TABLE_CELL


def label_of(n):
    for r in n.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets():
            return r.getTarget(0).name
    return ""


def tab_to(app, name, presses=20):
    for _ in range(presses):
        key(XK["Tab"])
        f = focus_where(app, lambda f: True)
        if f is not None and f.name == name:
            return f
    return focused(app)


PROC = None


def proc_alive():
    return PROC is not None and PROC.poll() is None


def run(app, home):
    def pictures():
        found = [n for n in walk(app) if n.name in ("Olvec VORNE 4", "Olvec VORNE 8", "Olvec VORNE 16")
                 and n.getState().contains(pyatspi.STATE_FOCUSABLE)]
        return found if len(found) == 3 else None
    pictures = wait_for(pictures)
    check(pictures is not None and len(pictures) == 3, "the three model pictures take focus")
    f = focus_where(app, lambda f: f.name == "Olvec VORNE 4")
    check(f is not None and f.name == "Olvec VORNE 4", "the first picture has the focus (%s)" % describe(f))
    key(XK["Right"])
    f = focus_where(app, lambda f: f.name == "Olvec VORNE 8")
    check(f is not None and f.name == "Olvec VORNE 8", "Right moves to the second picture (%s)" % describe(f))
    # Qt leaves popup menus out of the tree: give the menu time to open.
    key(XK["Return"])  # the picture's menu
    time.sleep(1.5)
    key(XK["Return"])  # its first item
    editors = wait_for(lambda: [n for n in walk(app) if "VORNE8_1" in (n.name or "")])
    check(bool(editors), "Enter, Enter opened an editor of the 8-zone model")

    f = focus_where(app, lambda f: is_cell(f) and "Зони" in (f.name or ""))
    check(f is not None and is_cell(f) and "Зони" in (f.name or ""),
          "a new editor's focus is on the section menu (%s)" % describe(f))
    buttons = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
               and n.getState().contains(pyatspi.STATE_SHOWING)]
    unnamed = [b for b in buttons if not (b.name or "").strip()]
    check(buttons and not unnamed, "every shown button has a name (%d of %d without)" % (len(unnamed), len(buttons)))

    # From the section menu, Tab reaches the zones grid; Enter on its current
    # row opens the row's panel, with the focus in its first field.
    for _ in range(4):
        key(XK["Tab"])
        f = focus_where(app, lambda f: True)
        if f is not None and is_cell(f):
            break
    check(f is not None and is_cell(f) and "Зони" not in (f.name or ""),
          "Tab from the menu reaches the zones grid (%s)" % describe(f))
    key(XK["Return"])
    f = focus_where(app, lambda f: f.getRole() in FIELDS)
    check(f is not None and f.getRole() in FIELDS, "Enter opens the row's panel, focus in a field (%s)" % describe(f))
    fields = [n for n in walk(app) if n.getRole() in FIELDS and n.getState().contains(pyatspi.STATE_SHOWING)]
    for n in fields:
        ext = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("     field: %s, labelled %r, described %r, %d x %d"
              % (describe(n), label_of(n), n.description, ext.width, ext.height))
    sized = [n for n in fields if n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0]
    check(len(fields) >= 3 and len(sized) == len(fields),
          "the panel's fields are in the tree, showing, with a size (%d of %d)" % (len(sized), len(fields)))
    # A combo box's name is its current text; what it is comes through the
    # labelled-by relation or its description.
    unnamed = [n for n in fields if not (label_of(n) or n.description or (
        n.getRole() != pyatspi.ROLE_COMBO_BOX and n.name or "")).strip()]
    check(not unnamed, "every shown field has a name or a label (%d of %d without)" % (len(unnamed), len(fields)))
    key(XK["Escape"])
    f = focus_where(app, is_cell)
    check(f is not None and is_cell(f), "after Escape the focus is on the grid (%s)" % describe(f))

    # An edit with keys alone: the zone's name typed in its panel and
    # confirmed with Enter shows in the grid; Ctrl+Z takes it back.
    key(XK["Return"])
    f = focus_where(app, lambda f: f.getRole() == pyatspi.ROLE_TEXT)
    key(XK["End"])
    for _ in range(24):
        key(XK["BackSpace"])
    pyatspi.Registry.generateKeyboardEvent(0, "Kitchen", pyatspi.KEY_STRING)
    time.sleep(0.3)
    key(XK["Return"])
    cells = wait_for(lambda: [n for n in walk(app) if is_cell(n) and "Kitchen" in (n.name or "")
                              and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(cells), "a name typed in the panel and confirmed with Enter shows in the grid")
    f = focus_where(app, is_cell)
    check(f is not None and is_cell(f), "after Enter the focus is on the grid (%s)" % describe(f))
    def marked():
        return [n.name for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_FRAME
                and "VORNE8_1" in (n.name or "") and "*" in n.name]
    check(bool(wait_for(marked)), "the editor's caption shows the change (%s)" % marked())
    chord(CONTROL, XK["z"])
    gone = wait_for(lambda: not [n for n in walk(app) if is_cell(n) and "Kitchen" in (n.name or "")])
    check(bool(gone), "Ctrl+Z takes the name back")
    check(bool(wait_for(lambda: not marked())), "and the caption is unmarked again (%s)" % marked())

    # The toolbar's write to the panel, with no panel there: a message; once
    # Enter closes it, the focus is back on the grid, not on the button.
    f = tab_to(app, WRITE)
    check(f is not None and f.name == WRITE, "Tab reaches the toolbar's write button (%s)" % describe(f))
    key(XK["space"])
    boxes = wait_for(lambda: [n for n in walk(app, limit=3) if n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                              and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(boxes), "Space on it shows a message")
    key(XK["Return"])
    f = focus_where(app, is_cell)
    check(f is not None and is_cell(f), "after the message the focus is on the grid (%s)" % describe(f))

    # Saving to a file with keys alone: Tab to the save button, Space, the
    # path typed into the file dialog, Enter.
    saved = os.path.join(home, "keyboard.xml")
    f = tab_to(app, SAVE)
    check(f is not None and f.name == SAVE, "Tab reaches the toolbar's save button (%s)" % describe(f))
    key(XK["space"])
    dialog = wait_for(lambda: [n for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_DIALOG
                               and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(dialog), "Space on it opens the file dialog")
    f = focus_where(app, lambda f: f.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX))
    check(f is not None and f.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX),
          "the file dialog's name field has the focus (%s)" % describe(f))
    pyatspi.Registry.generateKeyboardEvent(0, saved, pyatspi.KEY_STRING)
    time.sleep(0.5)
    key(XK["Return"])
    ok = wait_for(lambda: os.path.exists(saved) and b'ppkp="Olvec-8"' in open(saved, "rb").read())
    check(bool(ok), "the configuration was saved to a file with the keyboard alone")

    # Every section, reached with the arrows in the section menu: each shown
    # button and field has a name.
    f = focus_where(app, is_cell)
    # The grid last worked in: Tab passed through the section menu on its
    # way to the button.
    check(f is not None and is_cell(f), "after saving the focus is on a grid (%s)" % describe(f))
    if f is not None and "Зони" not in (f.name or ""):
        key(XK["ShiftTab"])
        key(XK["ShiftTab"])
    f = focus_where(app, lambda f: is_cell(f) and "Зони" in (f.name or ""))
    check(f is not None and "Зони" in (f.name or ""), "the focus is on the section menu (%s)" % describe(f))
    seen, unnamed = {"Зони"}, []
    for _ in range(16):
        key(XK["Down"])
        time.sleep(0.7)
        f = focused(app)
        section = (f.name or "").strip() if f is not None else "?"
        if section in seen:
            continue
        seen.add(section)
        unnamed += ["%s: %s" % (section, u) for u in unnamed_controls(app, app, FIELDS)]
    print("     sections:", sorted(seen))
    for u in sorted(set(unnamed)):
        print("     without a name:", u)
    check(len(seen) >= 8 and not unnamed, "in %d sections every shown button and field has a name" % len(seen))

    # "Вихід" from the menu bar with a change not saved: the question comes
    # first; Escape cancels it, and the editor stays open, still marked.
    passed = []
    for _ in range(16):
        f = focused(app)
        passed.append((f.name or "").strip() if f is not None else "?")
        if passed[-1] == "Зони":
            break
        key(XK["Up"])
        time.sleep(0.4)
    check(passed[-1] == "Зони" and len(set(passed)) == len(passed),
          "Up walks the menu back to the zones, each section once (%s)" % " < ".join(passed))
    for _ in range(4):
        key(XK["Tab"])
        f = focus_where(app, lambda f: True)
        if f is not None and is_cell(f):
            break
    if f is not None and is_cell(f) and "Зони" not in (f.name or ""):
        key(XK["Return"])
        focus_where(app, lambda f: f.getRole() == pyatspi.ROLE_TEXT)
        pyatspi.Registry.generateKeyboardEvent(0, "X", pyatspi.KEY_STRING)
        time.sleep(0.3)
        key(XK["Return"])
    check(bool(wait_for(marked)), "a second change marks the caption (%s)" % describe(f))
    key(XK["F10"])
    time.sleep(0.5)
    key(XK["Return"])  # the first menu
    time.sleep(1.0)
    key(XK["Up"])      # its last item, "Вихід"
    key(XK["Return"])
    boxes = wait_for(lambda: [n for n in walk(app, limit=3) if n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                              and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(boxes), "\"Вихід\" with a change not saved asks first")
    key(XK["Escape"])
    time.sleep(1.0)
    check(proc_alive() and bool(wait_for(marked)), "Cancel keeps the program and the marked editor")
    f = focus_where(app, is_cell)
    check(f is not None and is_cell(f), "after Cancel the focus is back on the grid (%s)" % describe(f))


def unnamed_controls(app, window, kinds=FIELDS + (pyatspi.ROLE_TABLE,)):
    """The shown buttons and controls of the `kinds` (by default fields and
    tables) in `window` without a name a screen reader can say."""
    out = []
    for n in walk(window):
        try:
            if not n.getState().contains(pyatspi.STATE_SHOWING):
                continue
            role = n.getRole()
            if role == pyatspi.ROLE_PUSH_BUTTON:
                named = (n.name or "").strip()
            elif role in kinds and n.parent.getRole() != pyatspi.ROLE_SPIN_BUTTON:
                named = (label_of(n) or n.description or (role != pyatspi.ROLE_COMBO_BOX and n.name or "")).strip()
            else:
                continue
            if not named:
                out.append("%s in %s" % (n.getRoleName(), describe(n.parent)))
        except Exception:
            pass
    return out


def said(f):
    """What a screen reader says the focused object is: its label or name,
    else its holder's (a text field's view holds the focus for it)."""
    if f is None:
        return "?"
    for n in (f, f.parent):
        name = (label_of(n) or n.name or "").strip()
        if name:
            return name
    return f.getRoleName()


def sites(app):
    """The site book's window, opened and searched with keys alone."""
    def window():
        return [n for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_FRAME
                and n.name == "Об'єкти" and n.getState().contains(pyatspi.STATE_SHOWING)]
    chord((CONTROL, SHIFT), XK["b"])
    frames = wait_for(window)
    check(bool(frames), "Ctrl+Shift+B opens the Sites window")
    if not frames:
        for n in walk(app, limit=1):
            print("     top level: %s, showing %s" % (describe(n), n.getState().contains(pyatspi.STATE_SHOWING)))
        return
    frame = frames[0]
    names = wait_for(lambda: [n.name for n in walk(frame) if is_cell(n) and n.name in ("Hotel Dnipro", "School 5")])
    check(sorted(set(names or [])) == ["Hotel Dnipro", "School 5"], "it lists the book's sites (%s)" % names)
    unnamed = unnamed_controls(app, frame)
    for u in unnamed:
        print("     without a name:", u)
    check(not unnamed, "every shown button, field and table of the Sites window has a name")
    f = focus_where(app, lambda f: True)
    check(f is not None and f.getRole() in FIELDS + (pyatspi.ROLE_TABLE_CELL,),
          "the Sites window's focus is on a field (%s)" % describe(f))
    search = None
    for _ in range(12):
        f = focus_where(app, lambda f: True)
        if f is not None and f.getRole() == pyatspi.ROLE_TEXT and "Пошук" in (label_of(f) or f.name or f.description or ""):
            search = f
            break
        key(XK["Tab"])
    check(search is not None, "Tab reaches the search field (%s)" % describe(f))
    pyatspi.Registry.generateKeyboardEvent(0, "Dnipro", pyatspi.KEY_STRING)
    left = wait_for(lambda: (lambda shown: shown if shown == ["Hotel Dnipro"] else None)(
        sorted(set(n.name for n in walk(frame) if is_cell(n) and n.name in ("Hotel Dnipro", "School 5")
                   and n.getState().contains(pyatspi.STATE_SHOWING)))))
    check(left == ["Hotel Dnipro"], "a search typed there leaves the one site (%s)" % left)
    # Into the list: the site's history and notes follow the selection.
    for _ in range(6):
        key(XK["Tab"])
        f = focus_where(app, lambda f: True)
        if f is not None and is_cell(f):
            break
    check(f is not None and is_cell(f) and f.name == "Hotel Dnipro", "Tab moves on into the sites' list (%s)" % describe(f))
    notes = wait_for(lambda: [n for n in walk(frame) if n.getRole() == pyatspi.ROLE_TEXT
                              and "Key at the gate" in (n.queryText().getText(0, -1) if n.queryText() else "")])
    check(bool(notes), "the chosen site's notes are shown")

    # On from the list, Tab follows the window downwards: the history, the
    # notes (which do not keep it), their button, then the row of buttons.
    walked = []
    for _ in range(16):
        key(XK["Tab"])
        f = focus_where(app, lambda f: True)
        walked.append(said(f))
        if walked[-1] == "Записи про зміни…":
            break
    print("     Tab:", " > ".join(walked))
    notes_at = walked.index("Примітки") if "Примітки" in walked else -1
    check(notes_at >= 0 and walked[notes_at + 1:notes_at + 2] == ["Зберегти примітки"]
          and walked[-1] == "Записи про зміни…" and walked.index("Відкрити") > notes_at
          and walked.index("Мітка") > walked.index("Відкрити"),
          "Tab goes down the window to the records' button (%s)" % describe(f))
    key(XK["space"])
    chooser = wait_for(lambda: [n for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_DIALOG
                                and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(chooser), "Space on it asks which record")
    key(XK["Return"])
    records = wait_for(lambda: [n for n in walk(app, limit=1) if n.getRole() == pyatspi.ROLE_FRAME
                                and "Запис про зміну" in (n.name or "")
                                and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(records), "Enter opens the record in a window of its own")
    if not records:
        return
    items = wait_for(lambda: [n for n in walk(records[0]) if is_cell(n) and "SIREN1" in (n.name or "")])
    check(bool(items), "the record lists the changed output's item")
    unnamed = unnamed_controls(app, records[0])
    for u in unnamed:
        print("     without a name:", u)
    check(not unnamed, "every shown button, field and table of the record's window has a name")


def book_dialog(app):
    """The site book's dialog, from the Sites window's button: every field
    named by its label and reached with Tab, the server's fields once a
    server is chosen; Escape closes it."""
    frames = [n for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_FRAME and n.name == "Об'єкти"]
    button = [n for n in walk(frames[0]) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
              and n.name == "Книга об'єктів..."] if frames else []
    check(bool(button), "the Sites window has the site book's button")
    if not button:
        return
    button[0].queryAction().doAction(0)
    dialogs = wait_for(lambda: [n for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_DIALOG
                                and n.name == "Книга об'єктів" and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(dialogs), "it opens the site book's dialog")
    if not dialogs:
        return
    # From the local book to a server with the arrow, as between any radio buttons.
    f = wait_for(lambda: focus_where(app, lambda f: f.getRole() == pyatspi.ROLE_RADIO_BUTTON))
    check(f is not None, "the dialog's focus is on the kind of book (%s)" % describe(f))
    key(XK["Down"])
    walked = []
    for _ in range(7):
        key(XK["Tab"])
        walked.append(said(focus_where(app, lambda f: True)))
    print("     Tab:", " > ".join(walked))
    check(walked[:7] == ["Сервер:", "Порт:", "База даних:", "Користувач:", "Сертифікат центру (CA):", "Вибрати...",
                         "Перевірити з'єднання"],
          "Tab goes through the server's fields, each named by its label")
    unnamed = unnamed_controls(app, dialogs[0])
    for u in unnamed:
        print("     without a name:", u)
    check(not unnamed, "every shown button and field of the site book's dialog has a name")
    key(XK["Escape"])
    gone = wait_for(lambda: not [n for n in walk(app, limit=3) if n.getRole() == pyatspi.ROLE_DIALOG
                                 and n.name == "Книга об'єктів" and n.getState().contains(pyatspi.STATE_SHOWING)])
    check(bool(gone), "Escape closes the dialog")


def main():
    program = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
               HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    # Two sites in the local book, put there by the command line.
    cli = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    if cli:
        for name, notes in (("Hotel Dnipro", "Key at the gate."), ("School 5", "")):
            subprocess.run([cli, "site", "add", name, "--notes", notes], env=env, cwd=home, check=True,
                           stdout=subprocess.DEVNULL)
        # And a change of the first site's, recorded: the first siren leaves zone 4.
        before, after = os.path.join(home, "before.xml"), os.path.join(home, "after.xml")
        subprocess.run([cli, "new", "--model", "8", "-o", before], env=env, cwd=home, check=True)
        with open(before, "rb") as b, open(after, "wb") as a:
            a.write(b.read().replace(b"<zones>1,2,3,4</zones>", b"<zones>1,2,3</zones>", 1))
        subprocess.run([cli, "record", "add", "Hotel Dnipro", before, after], env=env, cwd=home, check=True,
                       stdout=subprocess.DEVNULL)
    global PROC
    proc = PROC = subprocess.Popen([program], env=env, cwd=home)
    try:
        app = find_app("OlvecVORNE")
        check(app is not None, "the program is in the accessibility tree")
        if app is not None:
            run(app, home)
            if cli:
                sites(app)
                book_dialog(app)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(home, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
