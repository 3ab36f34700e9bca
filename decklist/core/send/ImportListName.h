#pragma once
// The player list an imported playlist becomes: named as the playlist, or
// "name (2)", "name (3)" ... when that name is taken.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/session/PlayerSession.h"

namespace decklist::send {

// The playlist's own name (UTF-8) in GBK, else the playlist file's base
// name; nullopt when neither has a GBK form that is a valid list name.
std::optional<std::string> ImportListName(std::string_view playlistName, const std::filesystem::path& playlistFile);

// "name" for 1, "name (n)" after.
std::string NumberedListName(std::string_view nameAnsi, int number);

enum class NewListStatus { kCreated, kNoFreeName, kFailed };
struct NewList {
  NewListStatus status = NewListStatus::kFailed;
  ListId id = 0;
  std::string name;  // GBK, as created
};
// Creates the list under the first free numbered name (it becomes the
// active list, as a new list does).
NewList CreateNumberedList(PlayerSession& session, const std::string& nameAnsi);

}  // namespace decklist::send
