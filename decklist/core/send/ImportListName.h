// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player list an imported playlist becomes: named as the playlist, or
// "name (2)", "name (3)" ... when that name is taken. A playlist whose name
// cannot name a list ("Top 40: 2023", "Chill 😎") is offered under the name
// with the impossible characters replaced.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/send/AddRequest.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

struct ImportName {
  std::string nameAnsi;  // a valid list name (GBK)
  bool asWritten = true;  // false when characters had to be replaced
};

// The playlist's own name (UTF-8) in GBK, else the playlist file's base
// name, when one of them is a valid list name. Else the first of them that
// is not empty with every character that has no GBK form or may not be in
// a list name replaced by "_", blanks and dots at its end dropped, and a
// device name ("CON") followed by "_"; "_" when nothing is left.
ImportName ImportListName(std::string_view playlistName, const std::filesystem::path& playlistFile);

// `utf8` made into a valid list name as ImportListName does.
std::string ReplaceImpossibleCharacters(std::string_view utf8);

// "name" for 1, "name (n)" after.
std::string NumberedListName(std::string_view nameAnsi, int number);

enum class NewListStatus { kCreated, kNoFreeName, kNameTaken, kFailed };
struct NewList {
  NewListStatus status = NewListStatus::kFailed;
  ListId id = 0;
  std::string name;  // GBK, as created
};
// Creates the list under the first free numbered name (it becomes the
// active list, as a new list does).
NewList CreateNumberedList(PlayerSession& session, const std::string& nameAnsi);
// Creates the list under exactly this name: kNameTaken when a list has it
// (the player's file system tells, so letter case alone does not free it).
NewList CreateNamedList(PlayerSession& session, const std::string& nameAnsi);

}  // namespace decklist::core::send
