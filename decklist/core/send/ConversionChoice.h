// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What files the player cannot play become: the user's choice, from the
// conversion setting or DECKLIST_CONVERSION ("mp3:128", "mp3:192",
// "mp3:256", "mp3:320", or "ogg:3" to "ogg:8"; MP3 at 192 kbit/s when unset).
#include <optional>
#include <string>
#include <string_view>

#include "infra/convert/ConversionSettings.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// nullopt for a text that names no valid choice.
std::optional<convert::ConversionSettings> ParseConversionChoice(std::string_view text);
// The text that ParseConversionChoice reads back as `settings`.
std::string ConversionChoiceText(const convert::ConversionSettings& settings);
// The setting's choice; the default when it is unset or invalid.
convert::ConversionSettings ConversionChoiceFromSettings();

}  // namespace decklist::core::send
