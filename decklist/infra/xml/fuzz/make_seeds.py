#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the XML reader's fuzz target: search replies
of the lyrics service in the forms it may take (run from this folder)."""
import os

GBK_TITLE = "甜蜜的歌".encode("gbk")
GBK_ARTIST = "小明".encode("gbk")


def hit(title, artist, link, closing=b"/>"):
    return (b'<fileinfo filetype="lyrics" title="' + title + b'" artist="' + artist +
            b'" album="" filename="a.lrc" linkType="0" link="' + link + b'"' + closing)


SEEDS = {
    "ok_two_hits": b'<?xml version="1.0" encoding="UTF-8"?>\r\n<return result="OK">\r\n' +
                   hit(GBK_TITLE, GBK_ARTIST, b"http://h:1212/lrc/a.lrc") + b"\r\n" +
                   hit(b"T &amp; U", b"A&#x4F60;", b"/lrc/b.lrc?x=1") + b"\r\n</return>\r\n",
    "not_found": b'<?xml version="1.0" encoding="gb2312"?><return result="NOT_FOUND"/>',
    "no_attributes": b"<?xml version='1.0'?><return>" + hit(b"t", b"a", b"/x") + b"</return>",
    "start_end_hits": b'<return result="OK"><fileinfo title="a" link="/1"></fileinfo>' +
                      hit(b"b", b"c", b"/2") + b"</return>",
    "entity_declaration": b'<!DOCTYPE r [<!ENTITY e "x">]><return result="&e;"/>',
    "malformed": b'<return result="OK"><fileinfo title="a" <x/></return>',
    "truncated": b'<return result="OK"><fileinfo title="a" link="/1"/><fileinfo tit',
}

os.makedirs("seeds", exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join("seeds", name), "wb") as f:
        f.write(data)
