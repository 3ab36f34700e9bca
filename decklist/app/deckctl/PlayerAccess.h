// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the player and its lists for a command, and saving a list; each
// throws CommandError with the message the user sees.
#include <optional>
#include <string>
#include <string_view>

#include "core/session/PlayerSession.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// "T:" for --drive T when T is a present drive whose root holds System;
// without a letter, the player the device probe finds.
std::string ResolvePlayerDrive(std::optional<char> letter);

// The list whose GBK name is `utf8Name` converted, else the one equal to it
// with ASCII case ignored (as the player's FAT compares names).
std::optional<decklist::core::ListId> FindListNamed(const decklist::core::PlayerSession& session, std::string_view utf8Name);
// The same; an unknown name is NotFound (exit 2).
decklist::core::ListId RequireList(const decklist::core::PlayerSession& session, std::string_view utf8Name);
// Fails for a list whose file could not be read or is beyond a playlist's
// bounds: its rows are not the file's.
void RequireReadable(const decklist::core::PlayerSession& session, decklist::core::ListId id);

// Writes the list's rows into its file, or fails saying why.
void SaveListOrFail(decklist::core::PlayerSession& session, decklist::core::ListId id);

// A list's name in UTF-8.
std::string ListName(const decklist::core::PlayerSession& session, decklist::core::ListId id);

}  // namespace decklist::app::deckctl
