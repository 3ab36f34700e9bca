// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a conversion batch stands, as its progress callback is told.
#include <chrono>
#include <cstddef>
#include <optional>

namespace decklist::infra::convert {

struct BatchProgress {
  std::size_t fileCount = 0;
  // The latest file started, from 1: "file 3 of 20".
  std::size_t currentFile = 0;
  std::size_t filesFinished = 0;
  // Of the whole batch, each file weighed by its duration.
  double fraction = 0.0;
  // From the pace so far; nullopt until there is enough to go on.
  std::optional<std::chrono::seconds> timeLeft;
};

}  // namespace decklist::infra::convert
