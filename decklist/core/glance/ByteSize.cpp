// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/ByteSize.h"

#include <QCoreApplication>
#include <array>
#include "core/CoreNamespace.h"

namespace decklist::core {

QString ByteSizeText(std::uint64_t bytes) {
  static constexpr std::array<const char*, 5> kUnits = {"KB", "MB", "GB", "TB", "PB"};
  if (bytes < 1024) return QCoreApplication::translate("Decklist", "%1 字节").arg(bytes);
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  // PB is the last unit, so the largest 64-bit size stops there at about 16384.
  while (value >= 1024.0 && unit + 1 < kUnits.size()) {
    value /= 1024.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(QString::number(value, 'f', value < 100.0 ? 1 : 0),
                                     QString::fromLatin1(kUnits[unit]));
}

}  // namespace decklist::core
