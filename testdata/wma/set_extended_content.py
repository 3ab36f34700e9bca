#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Replaces the Extended Content Description Object of an ASF file.

usage: set_extended_content.py IN OUT NAME=TYPE:VALUE...
TYPE is "string" or "dword". The descriptors are written in the order given,
under the names exactly as given (letter case included); the header and file
sizes are fixed up. ffmpeg cannot store a number or choose the letter case of
the names it writes, which is what this is for.
"""
import struct
import sys
import uuid

HEADER = uuid.UUID("75B22630-668E-11CF-A6D9-00AA0062CE6C").bytes_le
FILE_PROPERTIES = uuid.UUID("8CABDCA1-A947-11CF-8EE4-00C00C205365").bytes_le
EXTENDED_CONTENT = uuid.UUID("D2D0A440-E307-11D2-97F0-00A0C95EA850").bytes_le


def descriptor(item):
    name, typed = item.split("=", 1)
    kind, value = typed.split(":", 1)
    encoded_name = (name + "\0").encode("utf-16-le")
    if kind == "string":
        data_type, data = 0, (value + "\0").encode("utf-16-le")
    elif kind == "dword":
        data_type, data = 3, struct.pack("<I", int(value))
    else:
        raise SystemExit("unknown type " + kind)
    return (struct.pack("<H", len(encoded_name)) + encoded_name +
            struct.pack("<HH", data_type, len(data)) + data)


def main(source, target, attributes):
    data = open(source, "rb").read()
    if data[:16] != HEADER:
        raise SystemExit("not an ASF file")
    count = struct.unpack_from("<I", data, 24)[0]
    header_size = struct.unpack_from("<Q", data, 16)[0]
    position, objects = 30, []
    for _ in range(count):
        guid = data[position:position + 16]
        size = struct.unpack_from("<Q", data, position + 16)[0]
        objects.append((guid, data[position:position + size]))
        position += size

    body = struct.pack("<H", len(attributes)) + b"".join(descriptor(a) for a in attributes)
    replacement = EXTENDED_CONTENT + struct.pack("<Q", 24 + len(body)) + body
    kept = [raw for guid, raw in objects if guid != EXTENDED_CONTENT] + [replacement]

    objects_bytes = b"".join(kept)
    new_header_size = 30 + len(objects_bytes)
    header = HEADER + struct.pack("<QI", new_header_size, len(kept)) + data[28:30]
    result = bytearray(header + objects_bytes + data[header_size:])

    # The File Properties Object records the whole file's size at offset 40.
    position = 30
    for raw in kept:
        if raw[:16] == FILE_PROPERTIES:
            struct.pack_into("<Q", result, position + 40, len(result))
        position += len(raw)
    open(target, "wb").write(result)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
