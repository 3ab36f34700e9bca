// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parts of an ANSI (GBK) path. The walk steps over whole characters: the
// second byte of a GBK character may equal "\", which is no separator.
#include <string_view>

namespace platform {

// What follows the last "\", "/" or ":" (a path off the drives, such as
// "/home/u/a.mp3", uses slashes); the whole path when there is none.
std::string_view AnsiFileNamePart(std::string_view path);

// The file-name part from its last "." on (".mp3"); empty when it has no dot.
std::string_view AnsiExtension(std::string_view path);

}  // namespace platform
