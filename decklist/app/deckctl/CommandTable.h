// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands deckctl knows: their names, what they take, whether they
// write the player's lists, and the function that runs each on a session
// whose lists are loaded.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "app/deckctl/Invocation.h"
#include "core/session/PlayerSession.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// The options a command accepts besides --drive and --help.
enum CommandOption : unsigned {
  kJsonOption = 1u << 0,
  kReplaceOption = 1u << 1,
  kNameOption = 1u << 2,
  kToOption = 1u << 3,
  kByOption = 1u << 4,
  kReverseOption = 1u << 5,
};

// A writing command runs only while it holds the program's single-instance lock.
enum class Access { kReads, kWrites };

using Runner = int (*)(const Invocation&, decklist::core::PlayerSession&);
// A command that reads the player's files itself, without the session's
// loading of every track's tags, gets the player's drive ("T:").
using DriveRunner = int (*)(const Invocation&, const std::string& drive);

struct CommandEntry {
  std::string_view name;
  std::string_view synopsis;  // the operands and options, as the usage shows them
  std::string_view summary;   // one line for the usage
  std::size_t minOperands;
  std::size_t maxOperands;
  unsigned options;  // CommandOption bits
  Access access;
  Runner run;  // nullptr for a command that runs on the drive
  DriveRunner runOnDrive = nullptr;
};

std::span<const CommandEntry> Commands();
// nullptr for a name that is no command.
const CommandEntry* FindCommand(std::string_view name);

}  // namespace decklist::app::deckctl
