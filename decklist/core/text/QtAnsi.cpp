// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/QtAnsi.h"

#include <platform/AnsiText.h>
#include "core/CoreNamespace.h"

namespace decklist::core {

QString FromAnsi(std::string_view ansi) {
  const std::u16string utf16 = platform::AnsiToUtf16Lossy(ansi);
  return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string ToAnsi(const QString& text) {
  const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<size_t>(text.size()));
  return platform::Utf16ToAnsiLossy(utf16);
}

}  // namespace decklist::core
