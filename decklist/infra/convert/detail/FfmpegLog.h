// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FFmpeg's libraries print their own notes and warnings on standard error
// ("3 frames left in the queue"), which is the program's and deckctl's own
// channel. They are silenced once, before the first FFmpeg call: what went
// wrong reaches the user as the converter's results, in its own words.
namespace decklist::infra::convert::detail {

// Safe to call from any thread, any number of times.
void SilenceFfmpegLog();

}  // namespace decklist::infra::convert::detail
