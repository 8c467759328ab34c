#!/usr/bin/env python3
"""The layering check passes on the sources and fails, naming the file and
the two layers, on each include planted to run up or sideways."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check_layers.py"

# (file that gets the include, the include, the line the check must print)
PLANTED = [
    ("model/Records.h", "document/Importer.h", "model -> document"),
    ("document/Exporter.cpp", "analysis/ConfigurationCheck.h", "document -> analysis"),
    ("device/PanelTransfer.cpp", "editor/logic/ToolbarLogic.h", "device -> editor/logic"),
    ("analysis/CauseEffectFormats.cpp", "device/EventLogReader.h", "analysis -> device"),
    ("book/SiteBook.cpp", "analysis/ConfigurationFingerprint.h", "book -> analysis"),
    ("analysis/ConfigurationCheck.cpp", "book/SiteBook.h", "analysis -> book"),
    ("book/SiteBook.cpp", "bookkeeping/SiteExport.h", "book -> bookkeeping"),
    ("device/PanelBackup.cpp", "bookkeeping/BookRecording.h", "device -> bookkeeping"),
    ("editor/logic/ZoneLogic.cpp", "editor/widgets/RecordGrid.h", "editor/logic -> editor/widgets"),
    ("editor/logic/ZoneLogic.cpp", "../pages/ZonesPage.h", "editor/logic -> editor/pages"),
    ("editor/widgets/RecordGrid.cpp", "editor/pages/ZonesPage.h", "editor/widgets -> editor/pages"),
    ("cli/CliCommands.cpp", "shell/MainWindow.h", "cli -> shell"),
    ("cli/CliTableCommands.cpp", "editor/widgets/RecordGrid.h", "cli -> editor/widgets"),
    ("report/ReportPrinter.cpp", "editor/EditorWindow.h", "report -> editor"),
]


def run(src):
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


def main():
    failures = []
    clean = run(ROOT / "src")
    if clean.returncode != 0:
        failures.append("the sources themselves fail:\n" + clean.stdout)
    for file, include, expected in PLANTED:
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "src"
            shutil.copytree(ROOT / "src", src)
            target = src / file
            text = target.read_text(encoding="utf-8")
            target.write_text(f'#include "{include}"\n' + text, encoding="utf-8")
            r = run(src)
            if r.returncode != 1 or f"{file}:1: {expected}" not in r.stdout:
                failures.append(f"{file} including {include}: exit {r.returncode}, printed {r.stdout!r}")
    for f in failures:
        print("FAIL:", f)
    print(f"{len(PLANTED) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
