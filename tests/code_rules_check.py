#!/usr/bin/env python3
"""The code layout's rules: which folder may include which (the README's table), no
Qt in the engine, and a command-line tool that links no Qt.

usage: code_rules_check.py SOURCE_DIR [BINARY_WITHOUT_QT ...]
"""
import pathlib
import re
import subprocess
import sys

# What each folder may include of the program's folders (its own always). A wing
# never includes app/: it is handed what it needs.
WINGS = ["labels", "envelopes", "letters", "reports", "utilities"]
LOWER = ["engine", "data", "ui", "print", "layout", "rtf", "spell"]
MAY_INCLUDE = {
    "engine": set(),
    "data": {"engine"},
    "ui": {"engine", "data"},
    "print": {"engine", "data", "ui"},
    "spell": {"engine", "data"},
    "rtf": {"engine", "data", "print"},
    "layout": {"engine", "data", "ui", "print"},
    **{wing: set(LOWER) | set(WINGS) for wing in WINGS},
}
# Plain C++ files of data/ the engine's tools may use.
QT_FREE = {"data/address_schema.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Za-z]+|Qt[A-Za-z]*/.*)$")


def problems(root):
    found = []
    for folder, allowed in MAY_INCLUDE.items():
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(root)
            for kind, name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                if kind == "<":
                    if folder == "engine" and QT_HEADER.match(name):
                        found.append(f"{rel}: the engine includes Qt ({name})")
                    continue
                top = name.split("/")[0] if "/" in name else folder
                if top == folder or top not in MAY_INCLUDE and top != "app":
                    continue
                if name in QT_FREE and folder == "engine":
                    continue
                if top not in allowed:
                    found.append(f"{rel}: {folder}/ may not include {name}")
    for name in QT_FREE:
        for kind, included in INCLUDE.findall((root / name).read_text(encoding="utf-8")):
            if kind == "<" and QT_HEADER.match(included) or kind == '"' and not included.startswith("engine/"):
                found.append(f"{name} must stay plain C++ but includes {included}")
    return found


def linksQt(binary):
    out = subprocess.run(["readelf", "-d", binary], capture_output=True, text=True, check=True).stdout
    return [line for line in out.splitlines() if "NEEDED" in line and "Qt" in line]


def main():
    root = pathlib.Path(sys.argv[1])
    found = problems(root)
    for binary in sys.argv[2:]:
        found += [f"{binary} links Qt: {line.strip()}" for line in linksQt(binary)]
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
