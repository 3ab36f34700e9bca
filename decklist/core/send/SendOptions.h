// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a batch of computer files goes onto the player.
#include "infra/convert/ConversionSettings.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

struct SendOptions {
  // What a file the player cannot play becomes (its overwrite flag is set
  // per file from the user's answer).
  convert::ConversionSettings conversion;
  // A file already in the player's Music folder under the name the file
  // would get is listed, not sent again, when it is the same track: the
  // same bytes for a copy, the tags and duration a conversion would give
  // for a conversion (see SameTrack). Any other file there is never taken
  // for it; a conversion asks before replacing it.
  bool reuseSameFile = false;
};

}  // namespace decklist::core::send
