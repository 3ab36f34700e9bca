// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a file already on the player is the track a computer file would
// put there, judged by content, never by name and size alone: a copy must
// hold the same bytes; a conversion's output, which never matches its source
// byte for byte, must carry the tags the conversion writes (a title at
// least) and last as long as the source.
#include <filesystem>
#include <string>

#include "core/tags/TagLibrarySession.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Both name regular files of the same size and the same bytes. The source
// goes by its native path: its folders need no GBK form.
bool SameBytes(const std::filesystem::path& source, const AnsiPath& onPlayer);

// `onPlayer` reads as a conversion of `source` would: the same title,
// artist, album and track number (a source without a title is never judged
// the same) and a duration within a second of the source's.
// `sourcePath` is the source's GBK path, empty when it has none.
bool SameConvertedTrack(const TagLibrarySession& tags, const std::filesystem::path& source,
                        const AnsiPath& sourcePath, const AnsiPath& onPlayer);

}  // namespace decklist::core::send
