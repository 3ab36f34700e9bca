// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/CommandTable.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/deckctl/Commands.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// Holds the one table that says what each command takes and which function runs it. Commands()
// gives a view of the whole table and FindCommand a pointer to one entry; both refer to static
// storage, so they stay valid while the program runs and nobody frees them.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

// The size must match the rows: one row too many does not compile, one too few leaves an entry
// with an empty name. Operand counts leave out the command's name, so "move" needs 2, the LIST and
// at least one ROW. An entry fills either run or, after a nullptr, runOnDrive, so a caller has to
// check which one is set.
constexpr std::array<CommandEntry, 11> kCommandTable{{
    {"lists", "[--json]", "the player's lists in tab order: name, rows", 0, 0, kJsonOption, Access::kReads, RunLists},
    {"show", "LIST [--json]", "a list's rows (the columns are below)", 1, 1, kJsonOption, Access::kReads, RunShow},
    {"add", "LIST FILE... [--replace]", "copies or converts FILEs into LIST, saves it", 2, kAnyNumber, kReplaceOption,
     Access::kWrites, RunAdd},
    {"import", "PLAYLIST [--name LIST]", "a new list from an M3U/M3U8/PLS/XSPF playlist", 1, 1, kNameOption,
     Access::kWrites, RunImport},
    {"remove", "LIST ROW...", "removes the rows from LIST, saves it", 2, kAnyNumber, 0, Access::kWrites, RunRemove},
    {"move", "LIST ROW... --to N", "moves the rows to stand from row N, saves LIST", 2, kAnyNumber, kToOption,
     Access::kWrites, RunMove},
    {"sort", "LIST --by KEY [--reverse]", "sorts LIST by KEY, saves it", 1, 1, kByOption | kReverseOption,
     Access::kWrites, RunSort},
    {"lyrics", "LIST [ROW...] [--json]", "saves the lyrics of LIST's tracks beside them", 1, kAnyNumber,
     kJsonOption, Access::kReads, RunLyrics},
    {"export", "LIST OUT.m3u8", "writes LIST as M3U8 for desktop players", 2, 2, 0, Access::kReads, RunExport},
    {"check", "[--json]", "capacity, missing rows, music in no list", 0, 0, kJsonOption, Access::kReads, nullptr,
     RunCheck},
    {"eject", "", "flushes, unmounts and powers off the player", 0, 0, 0, Access::kWrites, nullptr,
     RunEject},
}};

}  // namespace

std::span<const CommandEntry> Commands() { return kCommandTable; }

const CommandEntry* FindCommand(std::string_view name) {
  // Names must match exactly, case included: "Lists" finds nothing.
  const auto found = std::find_if(kCommandTable.begin(), kCommandTable.end(),
                                  [name](const CommandEntry& entry) { return entry.name == name; });
  return found == kCommandTable.end() ? nullptr : &*found;
}

}  // namespace decklist::app::deckctl
