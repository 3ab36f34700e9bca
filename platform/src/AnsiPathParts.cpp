// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AnsiPathParts.h"

#include "platform/AnsiText.h"

namespace platform {

std::string_view AnsiFileNamePart(std::string_view path) {
  // The last separator byte, found from the end, is one unless the byte
  // before it may be a GBK lead byte (whose trail byte it would then be):
  // only then is the path walked from its start.
  size_t start = path.size();
  while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/' && path[start - 1] != ':') --start;
  if (start < 2 || !IsAnsiLeadByte(static_cast<unsigned char>(path[start - 2]))) return path.substr(start);
  start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (IsAnsiLeadByte(c)) {
      ++i;
    } else if (c == '\\' || c == '/' || c == ':') {
      start = i + 1;
    }
  }
  return path.substr(start < path.size() ? start : path.size());
}

std::string_view AnsiExtension(std::string_view path) {
  // No GBK trail byte is a dot, so the last one in the name is a character.
  const std::string_view name = AnsiFileNamePart(path);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace platform
