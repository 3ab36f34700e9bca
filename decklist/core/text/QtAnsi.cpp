// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/QtAnsi.h"

#include <platform/AnsiText.h>
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Converts between QString and GBK bytes by way of UTF-16, the form QString already holds. Text
// for show takes the lossy conversions, while text that becomes a path takes the strict one and
// can fail.
std::u16string_view Utf16Of(const QString& text) {
  // The view borrows the string's buffer, so it must not outlive `text`.
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace

QString FromAnsi(std::string_view ansi) {
  const std::u16string utf16 = platform::AnsiToUtf16Lossy(ansi);
  return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string ToAnsi(const QString& text) { return platform::Utf16ToAnsiLossy(Utf16Of(text)); }

QString FromAnsi(const AnsiPath& path) { return FromAnsi(path.Bytes()); }

std::optional<AnsiPath> ToAnsiPath(const QString& text) {
  if (auto bytes = platform::Utf16ToAnsi(Utf16Of(text))) return AnsiPath(std::move(*bytes));
  return std::nullopt;
}

}  // namespace decklist::core
