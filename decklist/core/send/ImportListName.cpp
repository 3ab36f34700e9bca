#include "core/send/ImportListName.h"

#include "core/playlists/ListName.h"
#include "platform/AnsiText.h"

namespace decklist::send {
namespace {

// Far more lists than a player holds: past it the name counts as used up.
constexpr int kMaxNumber = 999;

std::optional<std::string> ValidListName(std::string_view utf8) {
  auto ansi = platform::Utf8ToAnsi(utf8);
  if (!ansi || !IsValidListName(*ansi)) return std::nullopt;
  return ansi;
}

}  // namespace

std::optional<std::string> ImportListName(std::string_view playlistName, const std::filesystem::path& playlistFile) {
  if (auto own = ValidListName(playlistName)) return own;
  return ValidListName(playlistFile.stem().string());
}

std::string NumberedListName(std::string_view nameAnsi, int number) {
  std::string name(nameAnsi);
  if (number > 1) name += " (" + std::to_string(number) + ")";
  return name;
}

NewList CreateNumberedList(PlayerSession& session, const std::string& nameAnsi) {
  for (int number = 1; number <= kMaxNumber; ++number) {
    std::string name = NumberedListName(nameAnsi, number);
    switch (session.CreateList(name)) {
      case PlaylistCollection::NameResult::Done:
        return {NewListStatus::kCreated, session.IdAt(session.ListCount() - 1), std::move(name)};
      case PlaylistCollection::NameResult::Exists:
        continue;
      case PlaylistCollection::NameResult::Ignored:
      case PlaylistCollection::NameResult::Failed:
        return {NewListStatus::kFailed, 0, {}};
    }
  }
  return {NewListStatus::kNoFreeName, 0, {}};
}

}  // namespace decklist::send
