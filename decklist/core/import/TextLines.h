// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading playlist text line by line: LF, CR LF and a lone CR each end a
// line; a break at the very end adds no empty line. Lines are views into the
// text, read one at a time so that no list of them is ever built.
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/import/PlaylistTypes.h"
#include "core/import/TextEncoding.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

struct TextLine {
  std::string_view text;  // without its line break
  std::size_t number = 0; // one-based
};

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line; nullopt at the end, or at a line longer than
  // kMaxLineBytes, which Failure() then reports (LineTooLong).
  std::optional<TextLine> Next();
  const std::optional<ReadFailure>& Failure() const { return failure_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t number_ = 0;
  std::optional<ReadFailure> failure_;
};

struct PlaylistText {
  TextEncoding encoding = TextEncoding::Utf8;
  std::string_view body;  // past any byte-order mark
};

// The body of a text playlist (M3U, PLS) and its encoding: `encoding` where
// the format fixes it, else guessed.
PlaylistText OpenPlaylistText(std::string_view bytes, std::optional<TextEncoding> encoding);

}  // namespace decklist::core::desktop
