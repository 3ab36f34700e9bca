// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows as commands name them: 1 for a list's first row.
#include <span>
#include <string>
#include <vector>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// A 1-based row place from 1 to `last`, as a 0-based position; anything
// else is a wrong argument (exit 2).
int RowPlace(const std::string& text, int last);
std::vector<int> RowPlaces(std::span<const std::string> texts, int rowCount);

}  // namespace decklist::app::deckctl
