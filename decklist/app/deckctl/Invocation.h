// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A deckctl command line as parsed: the command and what it was given.
#include <optional>
#include <string>
#include <vector>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

struct CommandEntry;

struct Invocation {
  const CommandEntry* command = nullptr;  // nullptr: --help or --version
  bool version = false;                  // --version
  std::vector<std::string> operands;     // UTF-8 as given, the command's name not among them
  std::optional<char> drive;             // --drive, an upper-case letter
  std::optional<std::string> listName;   // --name, UTF-8
  bool json = false;
  bool replace = false;
  std::optional<std::string> to;  // --to, as given
  std::optional<std::string> by;  // --by
  bool reverse = false;           // --reverse
};

}  // namespace decklist::app::deckctl
