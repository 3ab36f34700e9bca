// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What sending files and importing a playlist came to, in words: one line
// per file, the entries a playlist could not resolve, and why a batch did
// not start.
#include <ostream>
#include <span>
#include <string>

#include "core/import/PlaylistTypes.h"
#include "core/send/ImportSummary.h"
#include "core/send/SendSummary.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// One line per file:
//   sent SOURCE -> T:\Music\a.mp3
//   converted SOURCE -> T:\Music\a.mp3 [(what went half right)]
//   reused SOURCE -> T:\Music\a.mp3        (on the player already)
//   skipped SOURCE: REASON
//   failed SOURCE: REASON
//   cancelled SOURCE[: REASON]
void PrintSentFiles(std::ostream& out, const decklist::core::send::SendSummary& summary);

// "unresolved line N: TEXT: REASON" per entry.
void PrintUnresolved(std::ostream& out, std::span<const decklist::core::desktop::UnresolvedEntry> entries);

// The file is in the list now: sent, converted, reused, or listed already.
bool EndedListed(const decklist::core::send::SentFile& file);
// The files of the batch that did not end listed.
std::size_t CountNotListed(const decklist::core::send::SendSummary& summary);

std::string DescribeRefusal(const decklist::core::send::SendStart& start);
std::string DescribeRefusal(const decklist::core::send::ImportStart& start);

}  // namespace decklist::app::deckctl
