// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's own settings: what closing the window does and the language
// of the interface.
#include <optional>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core::settings {

enum class CloseAction { kHide, kQuit };
enum class Language { kAutomatic, kChinese, kEnglish };

// "hide" or "quit".
std::optional<CloseAction> ParseCloseAction(std::string_view text);
std::string_view CloseActionText(CloseAction action);
// "auto", "zh" or "en".
std::optional<Language> ParseLanguage(std::string_view text);
std::string_view LanguageText(Language language);

// With a notification area the window hides by default.
CloseAction CloseActionSetting();
Language LanguageSetting();

// The language of a locale name as LC_ALL, LC_MESSAGES or LANG give it:
// Chinese for zh_*, C and POSIX and an empty name, English for any other.
Language LanguageOfLocale(std::string_view locale);
// The interface language: the setting where it names one, else the
// language of the process's locale variables.
Language InterfaceLanguage();

}  // namespace decklist::core::settings
