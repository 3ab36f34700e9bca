// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "-" where a command names a file: standard input or standard output.
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

inline constexpr std::string_view kStandardStream = "-";

// The operands with a "-" replaced by the lines of standard input, one file
// name a line (a CR before the line break and empty lines are dropped).
// Standard input can be read once: a second "-" is a wrong argument.
std::vector<std::string> WithNamesFromStandardInput(std::span<const std::string> operands);

}  // namespace decklist::app::deckctl
