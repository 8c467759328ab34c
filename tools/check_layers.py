#!/usr/bin/env python3
"""Fails when a source file under src/ includes a header of a layer it may
not use: a layer reaches only the layers below it, never up or sideways.

    check_layers.py [SRC_DIR]

Prints one line per offending include (file:line: layer -> layer) and exits 1;
exits 0 when every include keeps to the layers.
"""
import pathlib
import re
import sys

# What each layer may include besides itself. The core (model up to the
# section logic) is kept free of windows by the build; this keeps its order.
ALLOWED = {
    "model": set(),
    "document": {"model"},
    "device": {"model", "document"},
    "analysis": {"model", "document"},
    "book": {"model", "document"},
    "bookkeeping": {"model", "document", "device", "analysis", "book"},
    "report": {"model", "document", "analysis"},
    "editor/logic": {"model", "document", "device", "analysis", "book", "bookkeeping"},
    "editor/widgets": {"model", "editor/logic"},
    "editor/pages": {"model", "document", "device", "analysis", "book", "bookkeeping", "report", "editor/logic",
                     "editor/widgets"},
    "editor": {"model", "document", "device", "analysis", "book", "bookkeeping", "report",
               "editor/logic", "editor/widgets", "editor/pages"},
    "cli": {"model", "document", "device", "analysis", "book", "bookkeeping", "editor/logic", "report"},
    "shell": {"model", "document", "device", "analysis", "book", "bookkeeping", "report",
              "editor", "editor/logic", "editor/widgets", "editor/pages"},
}
TOP = {"model", "document", "device", "analysis", "book", "bookkeeping", "report", "editor", "cli", "shell"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of_dir(rel_dir):
    """The layer a folder below src/ belongs to, or None."""
    parts = rel_dir.parts
    if not parts or parts[0] not in TOP:
        return None
    if parts[0] == "editor" and len(parts) > 1 and parts[1] in ("logic", "widgets", "pages"):
        return "editor/" + parts[1]
    return parts[0]


def layer_of_include(src, file_dir, name):
    """The layer the included header lives in, or None for one outside src/."""
    for base in (file_dir, src, src / "editor"):
        path = (base / name)
        if path.is_file():
            try:
                rel = path.resolve().relative_to(src.resolve())
            except ValueError:
                return None
            return layer_of_dir(rel.parent)
    return None


def check(src):
    src = pathlib.Path(src)
    problems = []
    for f in sorted(src.rglob("*")):
        if f.suffix not in (".h", ".cpp") or not f.is_file():
            continue
        own = layer_of_dir(f.parent.relative_to(src))
        if own is None:
            continue
        for number, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = layer_of_include(src, f.parent, m.group(1))
            if target is None or target == own or target in ALLOWED[own]:
                continue
            problems.append(f"{f.relative_to(src)}:{number}: {own} -> {target} ({m.group(1)})")
    return problems


def main(argv):
    src = argv[1] if len(argv) > 1 else str(pathlib.Path(__file__).resolve().parent.parent / "src")
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) run up or sideways between layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
