// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's ANSI code page is GBK (code page 936). Every text of the model
// is a GBK byte string; these convert it to and from UTF-16 and UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Strict conversions: nullopt when the input holds a sequence that is not
// valid in its encoding or has no counterpart in the target.
std::optional<std::u16string> AnsiToUtf16(std::string_view ansi);
std::optional<std::string> Utf16ToAnsi(std::u16string_view utf16);
// The same two into `out`, whose buffer is reused; false when the
// conversion fails, `out` then holding nothing of use.
bool AssignAnsiToUtf16(std::u16string& out, std::string_view ansi);
bool AssignUtf16ToAnsi(std::string& out, std::u16string_view utf16);
std::optional<std::string> AnsiToUtf8(std::string_view ansi);
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16);

// Lenient conversions in the manner of the Windows API: a character without
// a counterpart in GBK, or an input byte that is not valid, becomes "?".
std::string Utf16ToAnsiLossy(std::u16string_view utf16);
// The same into `out`, whose buffer is reused.
void AssignUtf16ToAnsiLossy(std::string& out, std::u16string_view utf16);
// UTF-8 to GBK the same way: the program's own captions and names, written
// as UTF-8 source text.
std::string Utf8ToAnsiLossy(std::string_view utf8);
std::u16string AnsiToUtf16Lossy(std::string_view ansi);
// The same into `out`, whose buffer is reused.
void AssignAnsiToUtf16Lossy(std::u16string& out, std::string_view ansi);

// True when byte `c` starts a two-byte GBK character.
constexpr bool IsAnsiLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace platform
