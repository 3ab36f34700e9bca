// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/PlaylistFormat.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/import/CaselessAscii.h"
#include "core/import/TextEncoding.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// Works out a playlist's format from two separate guesses, the extension looked up in a table and
// the opening bytes of the content. DetectPlaylistFormat lets the content win and falls back on
// the extension, while IsDesktopPlaylist goes by the name alone and needs no bytes.
struct ExtensionFormat {
  std::string_view extension;
  PlaylistFormat format;
};

constexpr std::array kExtensions{
    ExtensionFormat{".m3u", PlaylistFormat::M3u},
    ExtensionFormat{".m3u8", PlaylistFormat::M3u8},
    ExtensionFormat{".pls", PlaylistFormat::Pls},
    ExtensionFormat{".xspf", PlaylistFormat::Xspf},
};

std::optional<PlaylistFormat> FormatOfContent(std::string_view bytes) {
  bool hadMark = false;
  std::string_view text = StripUtf8Mark(bytes, hadMark);
  // For blank text find_first_not_of gives npos; min cuts that to the text's size, so the view
  // ends up empty rather than being moved past its end.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
  if (StartsWithCaseless(text, "[playlist]")) return PlaylistFormat::Pls;
  if (StartsWithCaseless(text, "#EXTM3U")) return PlaylistFormat::M3u;
  // Matched by exact case, as XML names are. Any XML declaration counts here; the root element is
  // checked only in ParseXspf.
  if (text.starts_with("<?xml") || text.starts_with("<playlist")) return PlaylistFormat::Xspf;
  return std::nullopt;
}

}  // namespace

std::optional<PlaylistFormat> FormatOfExtension(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  for (const auto& known : kExtensions)
    if (EqualsCaseless(extension, known.extension)) return known.format;
  return std::nullopt;
}

bool IsDesktopPlaylist(const std::filesystem::path& file) { return FormatOfExtension(file).has_value(); }

std::optional<PlaylistFormat> DetectPlaylistFormat(const std::filesystem::path& file, std::string_view bytes) {
  const auto byExtension = FormatOfExtension(file);
  const auto byContent = FormatOfContent(bytes);
  // Content alone yields M3u for "#EXTM3U", so without this line "a.m3u8" would come back as M3u.
  if (byContent == PlaylistFormat::M3u && byExtension == PlaylistFormat::M3u8) return PlaylistFormat::M3u8;
  return byContent ? byContent : byExtension;
}

}  // namespace decklist::core::desktop
