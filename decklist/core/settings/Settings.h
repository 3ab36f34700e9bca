// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's settings, in one place for the window and deckctl: each is
// stored with QSettings in $XDG_CONFIG_HOME/Decklist/decklist.conf and can
// be overridden by an environment variable (tests and scripts rely on that).
// Readers parse the text; a value they cannot use gives way to the default,
// and the user is told so once.
#include <optional>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core::settings {

struct Setting {
  const char* key;       // in the settings file ("group/name")
  const char* variable;  // the environment variable that overrides it
};

inline constexpr Setting kConversion{"conversion/choice", "DECKLIST_CONVERSION"};
inline constexpr Setting kLyricsHost{"lyrics/host", "DECKLIST_LYRICS_HOST"};
inline constexpr Setting kLyricsReferer{"lyrics/referer", "DECKLIST_LYRICS_REFERER"};
inline constexpr Setting kLyricsTimeout{"lyrics/timeoutMs", "DECKLIST_HTTP_TIMEOUT_MS"};
inline constexpr Setting kCloseAction{"window/close", "DECKLIST_CLOSE"};
inline constexpr Setting kLanguage{"window/language", "DECKLIST_LANGUAGE"};

enum class Source { kUnset, kEnvironment, kFile };

struct SettingText {
  std::string text;  // UTF-8
  Source source = Source::kUnset;
};

// The settings file of the user running the program.
std::string SettingsFilePath();

// The environment variable's text where it is set, else the stored text.
// A settings file that cannot be read counts as empty (and is reported).
SettingText Read(const Setting& setting);
// Where `setting` is stored and not overridden.
std::string StoredText(const Setting& setting);
// Whether the environment decides `setting`, whatever the file says.
bool Overridden(const Setting& setting);

// Writes or removes the stored value; false when the file cannot be written.
bool Store(const Setting& setting, std::string_view text);
bool Remove(const Setting& setting);

// Tells the user on standard error that `value` cannot be used, once per
// run for each setting, source and value.
void ReportUnusable(const Setting& setting, const SettingText& value);

// The setting parsed, or `fallback` when it is unset or unusable (reported).
template <typename T, typename Parse>
T ReadOr(const Setting& setting, T fallback, Parse parse) {
  const SettingText value = Read(setting);
  if (value.source == Source::kUnset) return fallback;
  if (std::optional<T> parsed = parse(value.text)) return *parsed;
  ReportUnusable(setting, value);
  return fallback;
}

}  // namespace decklist::core::settings
