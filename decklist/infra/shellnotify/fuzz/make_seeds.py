#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the inotify decoder fuzz target (run from this folder)."""
import os
import struct

IN_CLOSE_WRITE, IN_MOVED_FROM, IN_MOVED_TO, IN_CREATE, IN_DELETE = 0x8, 0x40, 0x80, 0x100, 0x200
IN_Q_OVERFLOW, IN_IGNORED, IN_ISDIR = 0x4000, 0x8000, 0x40000000


def record(wd, mask, cookie=0, name=b""):
    padded = ((len(name) // 16) + 1) * 16 if name else 0
    return struct.pack("<iIII", wd, mask, cookie, padded) + name.ljust(padded, b"\0")


SEEDS = {
    "create_close": record(2, IN_CREATE, 0, b"a.mp3") + record(2, IN_CLOSE_WRITE, 0, b"a.mp3"),
    "rename_pair": record(2, IN_MOVED_FROM, 7, b"a.mp3") + record(1, IN_MOVED_TO, 7, b"b.mp3"),
    "folder_move": record(2, IN_MOVED_FROM | IN_ISDIR, 5, b"Album") + record(2, IN_MOVED_TO | IN_ISDIR, 5, b"Disc")
    + record(3, IN_DELETE, 0, b"x.mp3"),
    "overflow": record(2, IN_MOVED_FROM, 9, b"c.mp3") + record(-1, IN_Q_OVERFLOW),
    "ignored": record(3, IN_IGNORED) + record(3, IN_DELETE, 0, b"late.mp3"),
}

os.makedirs("seeds", exist_ok=True)
for name, body in SEEDS.items():
    with open(os.path.join("seeds", name), "wb") as f:
        f.write(bytes([len(body) // 2]) + body)
