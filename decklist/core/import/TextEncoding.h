// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The encodings of playlist text: UTF-8, or the system's 8-bit code page,
// which for this program is its ANSI code page (GBK).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

enum class TextEncoding { Utf8, Ansi };

bool IsValidUtf8(std::string_view bytes);
// The length of the well-formed UTF-8 sequence at `at` (< bytes.size()), or
// 0 when there is none (overlong forms, surrogates and values past U+10FFFF
// are not).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at);

// `bytes` without a leading UTF-8 byte-order mark; `hadMark` tells whether
// there was one.
std::string_view StripUtf8Mark(std::string_view bytes, bool& hadMark);

// A text that opens with a UTF-16 byte-order mark (little or big endian),
// as UTF-8 behind a UTF-8 mark; nullopt for any other text. A unit that is
// no character (a lone surrogate, an odd last byte) becomes the byte 0xFF,
// which no UTF-8 text holds, so that the line it is on reads as invalid.
std::optional<std::string> Utf16TextAsUtf8(std::string_view bytes);

// The encoding of a text that does not declare one (M3U, PLS): UTF-8 when it
// carried a byte-order mark or is valid UTF-8 throughout, else ANSI.
TextEncoding GuessEncoding(std::string_view bytesWithoutMark, bool hadMark);

// Decoded to UTF-8; nullopt when the bytes are not valid in `encoding`.
std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding encoding);
// The same with every invalid byte replaced, for texts shown to the user.
std::string DecodeTextLossy(std::string_view bytes, TextEncoding encoding);

}  // namespace decklist::core::desktop
