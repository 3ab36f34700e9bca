// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/RowPlaces.h"

#include <charconv>

#include "app/deckctl/ExitStatus.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Turns the row numbers typed by the user into positions in the model, in the order given; the
// first bad one throws.
int RowPlace(const std::string& text, int last) {
  int place = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), place);
  // The whole text must be a number: "3x" leaves a rest and "+3" does not parse. For an empty list
  // last is 0, so nothing passes.
  if (error != std::errc() || end != text.data() + text.size() || place < 1 || place > last)
    WrongArgument("no row " + text + "; the list has rows 1 to " + std::to_string(last));
  return place - 1;
}

std::vector<int> RowPlaces(std::span<const std::string> texts, int rowCount) {
  std::vector<int> rows;
  for (const std::string& text : texts) rows.push_back(RowPlace(text, rowCount));
  return rows;
}

}  // namespace decklist::app::deckctl
