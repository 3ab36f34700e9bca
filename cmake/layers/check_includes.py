#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a quoted #include crosses the layer order, or when a file of
a program layer opens a namespace that is not its layer's.

The program's layers run app -> gui -> core -> infra -> platform: a layer may
include its own headers and those of the layers below it, never one above.
The tag library (trackmeta) and the WMA runtime stand-in (wmvcore) stand
beside the program on the platform; the device probe (usbprobe) too.
Test code (a tests/ or testsupport/ folder) may also include the shared
test support and the test support of the layers it may include, but never
a file inside another folder's tests/.

Each layer's code lives in its own namespace: decklist/core in
decklist::core, decklist/infra in decklist::infra, decklist/gui in
decklist::gui, decklist/app in decklist::app (component namespaces nest
inside, as decklist::core::send). A file in a layer's folder may open only
its layer's namespace or one nested in it (plus anonymous namespaces and
ones outside decklist); opening bare decklist or another layer's fails.

  check_includes.py SOURCE_ROOT    prints each crossing, exits 1 if any
"""
import pathlib
import re
import sys

# What each component may include besides itself.
MAY_INCLUDE = {
    "platform": set(),
    "wmvcore": {"platform"},
    "trackmeta": {"platform", "wmvcore"},
    "usbprobe": {"platform"},
    "infra": {"platform"},
    "core": {"infra", "platform", "trackmeta", "usbprobe"},
    "gui": {"core", "infra", "platform", "trackmeta", "usbprobe"},
    "app": {"gui", "core", "infra", "platform", "trackmeta", "usbprobe"},
    "testsupport": set(),
}
# Outside the order: programs and tests that drive the whole system.
ABOVE_ALL = ("tools/", "bench/", "testsupport/faultinject/")
# Components by the folder a file lives in.
FOLDERS = [
    ("decklist/app/", "app"), ("decklist/gui/", "gui"), ("decklist/core/", "core"),
    ("decklist/infra/", "infra"), ("platform/", "platform"), ("trackmeta/", "trackmeta"),
    ("wmvcore/", "wmvcore"), ("usbprobe/", "usbprobe"), ("testsupport/", "testsupport"),
]
# Components by an include's first folder (the program's includes are rooted
# at decklist/, the others at the repository or their include/ folder).
FIRST_FOLDER = {
    "app": "app", "gui": "gui", "core": "core", "infra": "infra", "platform": "platform",
    "trackmeta": "trackmeta", "wmvcore": "wmvcore", "usbprobe": "usbprobe",
    "testsupport": "testsupport",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp)$")
LAYERS = ("app", "gui", "core", "infra")
# "namespace decklist::core::send {", "namespace decklist {", also nested
# openings written on one line ("namespace decklist { namespace core {").
OPENING = re.compile(r"\bnamespace\s+(decklist(?:::\w+)*)\s*\{(?:\s*namespace\s+(\w+(?:::\w+)*)\s*\{)?")


def component_of(relative):
    for prefix, name in FOLDERS:
        if relative.startswith(prefix):
            return name
    return None


def is_test_code(relative):
    return "/tests/" in relative or "/testsupport/" in relative or relative.startswith("testsupport/")


def crossing(relative, included):
    """Why `relative` may not include `included`, or None."""
    if "/tests/" in included:
        folder = included[: included.index("/tests/") + len("/tests/")]
        own_folder = relative[: relative.index("/tests/") + len("/tests/")] if "/tests/" in relative else None
        if own_folder is None or not own_folder.endswith("/" + folder):
            return "reaches into another folder's tests/"
        return None
    if relative.startswith(ABOVE_ALL):
        return None
    own = component_of(relative)
    if own is None:
        return None
    parts = included.split("/")
    if len(parts) == 1:
        return None  # found beside the file or in its own target's folders
    target = FIRST_FOLDER.get(parts[0])
    if target is None:
        return None  # a generated header (version/) or a library's own
    if (target == "testsupport" or parts[1] == "testsupport") and not is_test_code(relative):
        return "test support in code that ships"
    if target in (own, "testsupport") or target in MAY_INCLUDE[own]:
        return None
    return f"{own} may not include {target}"


def wrong_opening(layer, opened, nested):
    """Why a file of `layer` may not open `opened` (with `nested` inside), or None."""
    parts = opened.split("::")
    if len(parts) == 1 and nested:
        parts += nested.split("::")
    if len(parts) > 1 and parts[1] == layer:
        return None
    if len(parts) > 1 and parts[1] in LAYERS:
        return f"{layer} code opens {parts[1]}'s namespace"
    return f"{layer} code outside decklist::{layer}"


def main(root):
    root = pathlib.Path(root)
    found = 0
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if relative.startswith(("build/", ".git/")) or not SOURCE.search(relative) or not path.is_file():
            continue
        layer = component_of(relative)
        if layer not in LAYERS:
            layer = None
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                why = crossing(relative, match.group(1))
                if why:
                    print(f"{relative}:{number}: #include \"{match.group(1)}\": {why}")
                    found += 1
            if layer is None:
                continue
            for opening in OPENING.finditer(line.split("//", 1)[0]):
                why = wrong_opening(layer, opening.group(1), opening.group(2))
                if why:
                    print(f"{relative}:{number}: namespace {opening.group(1)}: {why}")
                    found += 1
    if found:
        print(f"{found} include(s) or namespace opening(s) cross the layer rules")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
