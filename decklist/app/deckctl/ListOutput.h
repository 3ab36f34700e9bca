// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's lists and a list's rows, as tab-separated lines or JSON.
#include <ostream>

#include "core/session/PlayerSession.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Text: "NAME<TAB>ROWS" per list, and a warning for each list file whose
// name has no GBK form. JSON: {"drive", "lists": [{"name", "rows",
// "unreadable"}], "namelessLists": [path]}.
void PrintLists(std::ostream& out, std::ostream& warnings, const decklist::core::PlayerSession& session, bool json);

// One row as PrintRows writes it in text.
void PrintRowLine(std::ostream& out, const decklist::core::TrackRow& row);
// Text: "NUMBER<TAB>TITLE<TAB>ARTIST<TAB>ALBUM<TAB>MS<TAB>KBPS<TAB>PATH" per
// row (an unknown duration or bit rate is empty). JSON: {"drive", "list",
// "rows": [{"number", "title", "artist", "album", "durationMs",
// "bitRateKbps", "path", "missing"}]} with null for what is unknown.
void PrintRows(std::ostream& out, const decklist::core::PlayerSession& session, decklist::core::ListId id, bool json);

}  // namespace decklist::app::deckctl
