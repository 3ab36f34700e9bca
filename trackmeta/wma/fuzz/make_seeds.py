#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the two ASF header fuzz targets (the stream
properties walk here and the metadata runtime's header reader) into seeds/
beside this script, replacing what the folder held.

The ASF header objects of the encoded fixtures in testdata/wma (made by
their own script), each with the 50-byte Data Object header behind it, and
headers built here: every attribute value type in the Extended Content
Description, Metadata and Metadata Library objects, values of the wrong
size, records cut short, unknown objects, object sizes that do not fit, a
header that claims more than the file holds, and bytes that are not ASF."""
import os
import shutil
import struct
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))


def guid(text):
    return uuid.UUID(text).bytes_le


HEADER = guid("75B22630-668E-11CF-A6D9-00AA0062CE6C")
FILE_PROPERTIES = guid("8CABDCA1-A947-11CF-8EE4-00C00C205365")
STREAM_PROPERTIES = guid("B7DC0791-A9B7-11CF-8EE6-00C00C205365")
CONTENT_DESCRIPTION = guid("75B22633-668E-11CF-A6D9-00AA0062CE6C")
EXTENDED_CONTENT = guid("D2D0A440-E307-11D2-97F0-00A0C95EA850")
HEADER_EXTENSION = guid("5FBF03B5-A92E-11CF-8EE3-00C00C205365")
METADATA = guid("C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA")
METADATA_LIBRARY = guid("44231C94-9498-49D1-A141-1D134E455054")
PADDING = guid("1806D474-CADF-4509-A4BA-9AABCB96AAE8")
DATA = guid("75B22636-668E-11CF-A6D9-00AA0062CE6C")
AUDIO_MEDIA = guid("F8699E40-5B4D-11CF-A8FD-00805F5C442B")
NO_ERROR_CORRECTION = guid("20FB5700-5B55-11CF-A8FD-00805F5C442B")
RESERVED_1 = guid("ABD3D211-A9BA-11CF-8EE6-00C00C205365")


def obj(guid_bytes, data, size=None):
    return guid_bytes + struct.pack("<Q", len(data) + 24 if size is None else size) + data


def header(objects, count=None, size=None):
    body = b"".join(objects)
    return obj(HEADER, struct.pack("<I", len(objects) if count is None else count) + b"\x01\x02" + body,
               size)


def utf16(text):
    return text.encode("utf-16-le") + b"\0\0"


def file_properties(milliseconds=2500, preroll=3000):
    return obj(FILE_PROPERTIES, bytes(16) + struct.pack("<QQQQQQIIII", 0, 0, 1, milliseconds * 10000 + preroll * 10000,
                                                        milliseconds * 10000, preroll, 2, 3200, 3200, 64000))


def stream_properties(channels=2, rate=44100, bytes_per_second=8000):
    wave = struct.pack("<HHIIHHH", 0x161, channels, rate, bytes_per_second, 2973, 16, 10) + bytes(10)
    return obj(STREAM_PROPERTIES, AUDIO_MEDIA + NO_ERROR_CORRECTION + struct.pack("<QIIHI", 0, len(wave), 0, 1, 0)
               + wave)


def content_description(title, author, copyright_, description, rating):
    texts = [utf16(t) for t in (title, author, copyright_, description, rating)]
    return obj(CONTENT_DESCRIPTION, struct.pack("<5H", *map(len, texts)) + b"".join(texts))


def extended_content(records, count=None):
    """records: (name, type, value bytes)."""
    body = b"".join(struct.pack("<H", len(utf16(n))) + utf16(n) + struct.pack("<HH", t, len(v)) + v
                    for n, t, v in records)
    return obj(EXTENDED_CONTENT, struct.pack("<H", len(records) if count is None else count) + body)


def metadata(guid_bytes, records):
    """records: (language, stream, name, type, value bytes)."""
    body = b"".join(struct.pack("<HHHHI", lang, stream, len(utf16(n)), t, len(v)) + utf16(n) + v
                    for lang, stream, n, t, v in records)
    return obj(guid_bytes, struct.pack("<H", len(records)) + body)


def header_extension(objects):
    inner = b"".join(objects)
    return obj(HEADER_EXTENSION, RESERVED_1 + struct.pack("<HI", 6, len(inner)) + inner)


def data_object_start():
    return obj(DATA, bytes(16) + struct.pack("<QBB", 0, 1, 1), size=50 + 3200)


def fixture_header(name):
    with open(os.path.join(HERE, "..", "..", "..", "testdata", "wma", name), "rb") as f:
        data = f.read()
    return data[:struct.unpack_from("<Q", data, 16)[0] + 50]


EVERY_VALUE_TYPE = [
    ("WM/AlbumTitle", 0, utf16("Album")),
    ("WM/Picture", 1, b"\x03" + bytes(8)),
    ("IsVBR", 2, struct.pack("<I", 1)),
    ("WM/TrackNumber", 3, struct.pack("<I", 7)),
    ("WM/EncodingTime", 4, struct.pack("<Q", 1 << 40)),
    ("WM/Rating", 5, struct.pack("<H", 99)),
]
METADATA_RECORDS = [
    (0, 1, "WM/Lyrics", 0, utf16("line one\r\nline two")),
    (0, 0, "WM/SharedUserRating", 3, struct.pack("<I", 50)),
    (1, 0, "WM/Flag", 2, struct.pack("<H", 1)),
    (0, 2, "WM/Blob", 1, b"\xff" * 5),
    (0, 0, "WM/Big", 4, struct.pack("<Q", 12345)),
    (0, 0, "WM/Word", 5, struct.pack("<H", 3)),
]

SEEDS = {
    "mono_header.asf": fixture_header("wmav1_mono_22050.wma"),
    "stereo_header.asf": fixture_header("wmav2_stereo_44100.wma"),
    "lyrics_header.asf": fixture_header("lyrics.wma"),
    "dword_track_header.asf": fixture_header("lowercase_numeric_track.wma"),
    "every_value_type.asf": header([
        file_properties(), stream_properties(),
        content_description("标题", "Author", "(c)", "Description", "5"),
        extended_content(EVERY_VALUE_TYPE),
        header_extension([metadata(METADATA, METADATA_RECORDS[:3]),
                          metadata(METADATA_LIBRARY, METADATA_RECORDS[3:]),
                          obj(PADDING, bytes(16))]),
    ]) + data_object_start(),
    "wrong_value_sizes.asf": header([
        file_properties(), stream_properties(channels=1, rate=8000),
        extended_content([("IsVBR", 2, struct.pack("<H", 1)), ("WM/TrackNumber", 3, b"\x01\x02\x03"),
                          ("WM/Guid", 6, bytes(16))]),
    ]) + data_object_start(),
    "records_cut_short.asf": header([
        file_properties(), stream_properties(),
        extended_content(EVERY_VALUE_TYPE[:1], count=5),
        obj(CONTENT_DESCRIPTION, struct.pack("<5H", 200, 0, 0, 0, 0) + utf16("Ti")),
    ]) + data_object_start(),
    "unknown_objects.asf": header([
        obj(guid("00000000-0000-0000-0000-000000000001"), b"unknown"),
        obj(PADDING, bytes(100)),
        header_extension([obj(guid("00000000-0000-0000-0000-000000000002"), b"inner")]),
        stream_properties(channels=6, rate=96000, bytes_per_second=0),
    ]) + data_object_start(),
    "negative_duration_short_objects.asf": header([
        file_properties(milliseconds=100, preroll=3000), obj(STREAM_PROPERTIES, bytes(30)),
        obj(CONTENT_DESCRIPTION, bytes(8)),
    ]) + data_object_start(),
    "short_file_properties.asf": header([obj(FILE_PROPERTIES, bytes(40)), stream_properties()]) + data_object_start(),
    "short_header_extension.asf": header([stream_properties(), obj(HEADER_EXTENSION, bytes(10))]) +
                                  data_object_start(),
    "name_past_record.asf": header([
        stream_properties(),
        obj(EXTENDED_CONTENT, struct.pack("<HH", 1, 500) + utf16("WM/Short")),
        header_extension([obj(METADATA, struct.pack("<HHHHHI", 1, 0, 0, 40, 0, 4) + utf16("X"))]),
    ]) + data_object_start(),
    "child_past_header.asf": header([file_properties(), obj(STREAM_PROPERTIES, bytes(100), size=10000)]) +
                             data_object_start(),
    "child_below_object_size.asf": header([obj(STREAM_PROPERTIES, b"", size=8), file_properties()], count=2),
    "count_past_children.asf": header([stream_properties()], count=1000) + data_object_start(),
    "header_past_file.asf": header([file_properties(), stream_properties()], size=1 << 20),
    "not_asf.bin": b"RIFF\x24\x00\x00\x00WAVEfmt " + bytes(20),
    "header_guid_only.asf": HEADER + b"\x1e\x00",
}

folder = os.path.join(HERE, "seeds")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
