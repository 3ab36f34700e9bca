#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the ID3v2 tag of a file as mutagen reads it, for tests:

  version N          the minor version (3 for 2.3)
  size N             the tag's size in bytes, header included
  frame KEY VALUE    one per frame, both hex: mutagen's frame key, and the
                     frame's text (texts joined by NUL), or its URL, or its
                     binary data. Text stored as Latin-1 comes back as the
                     bytes it was stored as (GBK text is written that way),
                     Unicode text as UTF-8.

Frames are read as stored (no upgrade to 2.4 names). Exit status 3 when the
file has no ID3v2 tag.
"""
import sys

from mutagen.id3 import ID3, ID3NoHeaderError

def value_bytes(frame):
    if hasattr(frame, "text"):
        text = frame.text if isinstance(frame.text, str) else "\0".join(str(t) for t in frame.text)
        return text.encode("latin-1" if getattr(frame, "encoding", 3) == 0 else "utf-8")
    if hasattr(frame, "url"):
        return frame.url.encode("latin-1")
    if hasattr(frame, "data"):
        return bytes(frame.data)
    return b""


def main(path):
    try:
        tag = ID3(path, translate=False)
    except ID3NoHeaderError:
        sys.exit(3)
    print("version", tag.version[1])
    print("size", tag.size)
    for key, frame in tag.items():
        print("frame", key.encode("utf-8").hex(), value_bytes(frame).hex())


if __name__ == "__main__":
    main(sys.argv[1])
