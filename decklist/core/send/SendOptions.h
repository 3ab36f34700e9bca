#pragma once
// How a batch of computer files goes onto the player.
#include "infra/convert/ConversionSettings.h"

namespace decklist::send {

struct SendOptions {
  // What a file the player cannot play becomes (its overwrite flag is set
  // per file from the user's answer).
  convert::ConversionSettings conversion;
  // A file the player plays that is in its Music folder already under the
  // same name and with the same size is listed, not copied again.
  bool reuseSameFile = false;
  // A conversion whose output name is taken asks to replace it; with this
  // set, declining lists the file already there instead of skipping.
  bool declinedReplaceReuses = false;
};

}  // namespace decklist::send
