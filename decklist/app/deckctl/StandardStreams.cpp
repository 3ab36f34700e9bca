// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/StandardStreams.h"

#include <iostream>

#include "app/deckctl/ExitStatus.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Builds one sequence of file names, with input lines put where "-" stands: operands a - b and
// input lines x and y give a, x, y, b.
std::vector<std::string> WithNamesFromStandardInput(std::span<const std::string> operands) {
  std::vector<std::string> names;
  bool inputRead = false;
  for (const std::string& operand : operands) {
    if (operand != kStandardStream) {
      names.push_back(operand);
      continue;
    }
    if (inputRead) BadArguments("- (standard input) is given twice");
    inputRead = true;
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) names.push_back(line);
    }
    // The loop ends alike at the end of input and on a read error; bad() tells them apart, so a
    // partial list is not used.
    if (std::cin.bad()) Fail("cannot read file names from standard input");
  }
  return names;
}

}  // namespace decklist::app::deckctl
