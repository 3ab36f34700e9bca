#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copies an ASF file and gives one of its attributes several string values,
the way mutagen stores a repeated value (the first in the content
description or the extended content description, the others in the
metadata library). Values of the name in another letter case (ffmpeg
writes "title" beside "Title") are removed, so the name holds just these.

usage: set_values.py IN OUT NAME VALUE...
"""
import shutil
import sys

from mutagen.asf import ASF, ASFUnicodeAttribute


def main(source, target, name, values):
    shutil.copyfile(source, target)
    f = ASF(target)
    for key in list(f.tags.keys()):
        if key.lower() == name.lower():
            del f.tags[key]
    f.tags[name] = [ASFUnicodeAttribute(value) for value in values]
    f.save()


if __name__ == "__main__":
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
