// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/playlists/ListName.h"

#include <array>
#include <string>

#include "core/text/AnsiPath.h"
#include <platform/AnsiText.h>
#include <platform/AsciiText.h>
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

constexpr std::string_view kForbidden = "\\/:*?\"<>|";

bool IsReservedDeviceName(std::string_view name) {
  // Windows reserves the device names with any extension, and ignores
  // blanks before the extension.
  // (A name holding control bytes is refused before it comes here.)
  const std::string_view base = platform::TrimTrailingControlAndSpace(name.substr(0, name.find('.')));
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices) {
    if (EqualsIgnoreAsciiCase(base, device)) return true;
  }
  if (base.size() != 4 || base[3] < '1' || base[3] > '9') return false;
  return EqualsIgnoreAsciiCase(base.substr(0, 3), "COM") || EqualsIgnoreAsciiCase(base.substr(0, 3), "LPT");
}

}  // namespace

bool IsValidListName(std::string_view nameAnsi) {
  if (nameAnsi.empty() || nameAnsi.back() == '.' || nameAnsi.back() == ' ') return false;
  for (size_t i = 0; i < nameAnsi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(nameAnsi[i]);
    if (platform::IsAnsiLeadByte(byte)) {
      if (i + 1 == nameAnsi.size()) return false;  // a cut double-byte character
      ++i;                                         // its second byte is no separator
      continue;
    }
    if (byte < 0x20 || byte == 0x7F || kForbidden.find(static_cast<char>(byte)) != std::string_view::npos) return false;
  }
  return !IsReservedDeviceName(nameAnsi);
}

}  // namespace decklist::core
