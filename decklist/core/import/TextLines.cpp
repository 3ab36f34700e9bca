// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/TextLines.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// Hands out a text's lines one by one, with position_ at the start of the next line between calls;
// a failure is kept, so later calls yield nothing more.
std::optional<TextLine> LineReader::Next() {
  if (failure_ || position_ >= text_.size()) return std::nullopt;
  ++number_;
  std::size_t end = text_.find_first_of("\r\n", position_);
  if (end == std::string_view::npos) end = text_.size();
  if (end - position_ > kMaxLineBytes) {
    failure_ = ReadFailure{ReadError::LineTooLong, number_, 0};
    return std::nullopt;
  }
  const TextLine line{text_.substr(position_, end - position_), number_};
  position_ = end;
  if (position_ < text_.size()) {
    const bool crlf = text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n';
    position_ += crlf ? 2 : 1;
  }
  return line;
}

PlaylistText OpenPlaylistText(std::string_view bytes, std::optional<TextEncoding> encoding) {
  bool hadMark = false;
  const std::string_view body = StripUtf8Mark(bytes, hadMark);
  return PlaylistText{encoding.value_or(GuessEncoding(body, hadMark)), body};
}

}  // namespace decklist::core::desktop
