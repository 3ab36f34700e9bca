// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PLS: an INI-style "[playlist]" section of FileN=, TitleN= and LengthN=
// (seconds, -1 for unknown) keys. Entries come in the order of N, whatever
// the order of the lines; NumberOfEntries and Version are not needed to read
// them (writers often get the count wrong), so they are passed over, as are
// other sections and ";" comments. A "File" line that cannot become an entry
// (no plain number in its key, a number past 32 bits, an empty value, or one
// whose number a later line takes again) is kept as refused, with its line.
#include <string_view>

#include "core/import/ParsedPlaylist.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// The text is UTF-8 when it is valid UTF-8 (or has a byte-order mark), else
// ANSI. Without a [playlist] section the file is Malformed.
ParseResult ParsePls(std::string_view bytes);

}  // namespace decklist::core::desktop
