// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/DesktopSettings.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "core/settings/Settings.h"
#include "core/CoreNamespace.h"

namespace decklist::core::settings {
namespace {

constexpr std::array<std::pair<CloseAction, std::string_view>, 2> kCloseActions{{
    {CloseAction::kHide, "hide"},
    {CloseAction::kQuit, "quit"},
}};
constexpr std::array<std::pair<Language, std::string_view>, 3> kLanguages{{
    {Language::kAutomatic, "auto"},
    {Language::kChinese, "zh"},
    {Language::kEnglish, "en"},
}};

// The match is exact, letter case included: "quit" gives kQuit, while "Quit" gives nullopt, which
// ReadOr reports before it falls back to its default.
template <typename Value, size_t N>
std::optional<Value> ByName(const std::array<std::pair<Value, std::string_view>, N>& table, std::string_view text) {
  for (const auto& [value, name] : table)
    if (name == text) return value;
  return std::nullopt;
}

// The first entry stands in for a value the table lacks, so the order of the tables matters: an
// unlisted CloseAction reads as "hide", an unlisted Language as "auto". The returned view points
// at a string literal and stays valid for the whole run.
template <typename Value, size_t N>
std::string_view NameOf(const std::array<std::pair<Value, std::string_view>, N>& table, Value value) {
  for (const auto& [entry, name] : table)
    if (entry == value) return name;
  return table.front().second;
}

}  // namespace

std::optional<CloseAction> ParseCloseAction(std::string_view text) { return ByName(kCloseActions, text); }
std::string_view CloseActionText(CloseAction action) { return NameOf(kCloseActions, action); }
std::optional<Language> ParseLanguage(std::string_view text) { return ByName(kLanguages, text); }
std::string_view LanguageText(Language language) { return NameOf(kLanguages, language); }

CloseAction CloseActionSetting() { return ReadOr(kCloseAction, CloseAction::kHide, ParseCloseAction); }
Language LanguageSetting() { return ReadOr(kLanguage, Language::kAutomatic, ParseLanguage); }

Language LanguageOfLocale(std::string_view locale) {
  // The tests are case-sensitive: "C.UTF-8" matches by its "C." prefix and "zh_TW" by "zh", while
  // "en_US.UTF-8" matches nothing here and falls through to English.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("zh"))
    return Language::kChinese;
  return Language::kEnglish;
}

// Never returns kAutomatic. A variable that is set but empty is passed over, so LC_ALL="" with
// LANG="de_DE.UTF-8" gives English; the first non-empty one decides alone.
Language InterfaceLanguage() {
  if (const Language chosen = LanguageSetting(); chosen != Language::kAutomatic) return chosen;
  // The precedence the C library gives the variables for messages.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return LanguageOfLocale(value);
  return LanguageOfLocale({});
}

}  // namespace decklist::core::settings
