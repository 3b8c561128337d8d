#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

The folders of src/ stack in layers; a folder may include from its own layer
and the layers below it. tallyfern_base is the first four layers and links Qt
Core alone; tallyfern_gui is the rest.
"""
import pathlib
import re
import sys

LAYERS = [
    ["platform/posix"],  # file facts, paths, INI files, error texts: POSIX and Qt Core
    ["digest"],  # the digest kinds and the engine that computes them
    ["settings"],  # the options records and Set.ini
    ["hashfile", "list"],  # hash files, the list model, the folder walk and the runs
    ["platform/widgets"],  # the list view, dialogs, message boxes, clipboard, window helpers
    ["desktop"],  # the context menu, the .hash association and their icon
    ["ui/tools", "ui/settings"],  # the tool windows and the Options dialog
    ["ui/main"],  # the main window, which opens all of the above
    ["app"],  # start-up and shutdown of the window program
]

# Programs beside the layers: they may include up to the named layer, and
# nothing includes them.
SIDE = {"cli": "list"}

# Includes that point up a layer because the program's own rules ask for them.
ALLOWED = {
    ("digest/mod_Hash.cpp", "list/RunState.h"): "GetFileHash sets RunState.LastError when a file cannot be read",
    ("digest/cls_CRC32.cpp", "list/RunState.h"): "GetCRC32Hash_File sets RunState.LastError when a file cannot be read",
    ("digest/mod_Hash.cpp", "settings/Settings.h"): "digests are written in lower case when Settings.LowerHash is on",
    ("digest/cls_CRC32.cpp", "settings/Settings.h"): "digests are written in lower case when Settings.LowerHash is on",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of():
    index = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
    for folder, top in SIDE.items():
        index[folder] = index[top]
    return index


def folder_of(path, index):
    """The longest known folder that holds the path, or None."""
    parts = pathlib.PurePosixPath(path).parts[:-1]
    for cut in range(len(parts), 0, -1):
        folder = "/".join(parts[:cut])
        if folder in index:
            return folder
    return None


def check(src):
    index = layer_of()
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        name = file.relative_to(src).as_posix()
        own = folder_of(name, index)
        if own is None:
            faults.append(f"{name}: its folder is in no layer")
            continue
        for included in INCLUDE.findall(file.read_text(encoding="utf-8")):
            target = folder_of(included, index)
            if target is None or target == own or (name, included) in ALLOWED:
                continue
            if target in SIDE:
                faults.append(f"{name} includes {included}: nothing includes {target}/")
            elif index[target] > index[own]:
                faults.append(f"{name} ({own}/) includes {included} ({target}/), a layer above")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root / "src")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) break the layers; see scripts/check-layers.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
