#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the HTTP reply fuzz target (run from this
folder). The first byte of each seed says where the reply is cut in two."""
import os

SEEDS = {
    "content_length": b"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nSet-Cookie: s=1; Path=/\r\n\r\nhello",
    "chunked": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
               b"4;ext=1\r\nwiki\r\n5\r\npedia\r\n0\r\nTrailer: x\r\n\r\n",
    "close_delimited": b"HTTP/1.0 200 OK\nContent-Type: text/plain\n\nuntil the end",
    "interim": b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
    "redirect": b"HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n",
    "no_content": b"HTTP/1.1 204 No Content\r\n\r\n",
    "bad_length": b"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
}

os.makedirs("seeds", exist_ok=True)
for index, (name, data) in enumerate(SEEDS.items()):
    with open(os.path.join("seeds", name), "wb") as f:
        f.write(bytes([(index * 37) % 256]) + data)
