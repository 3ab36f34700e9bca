// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// deckctl's command line: options may come before or after the command,
// "--opt VALUE" and "--opt=VALUE" both work, and "--" ends the options.
#include <span>
#include <string>

#include "app/deckctl/Invocation.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// `args` without the program's name. Throws CommandError (exit 2, with the
// usage text) for a malformed line; --help anywhere gives an Invocation
// without a command.
Invocation ParseCommandLine(std::span<const std::string> args);

// The usage text, built from the command table.
std::string UsageText();

}  // namespace decklist::app::deckctl
