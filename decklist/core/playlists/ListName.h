// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names the user may give a playlist: valid file names on the player's FAT
// file system that stay inside the playlist folder.
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

// False for an empty name; one holding \ / : * ? " < > | or a control
// character; one ending in a dot or a blank; a reserved device name (CON,
// PRN, AUX, NUL, COM1-9, LPT1-9), also with an extension. GBK text.
bool IsValidListName(std::string_view nameAnsi);

}  // namespace decklist::core
