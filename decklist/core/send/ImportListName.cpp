// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/ImportListName.h"

#include <algorithm>

#include "core/playlists/ListName.h"
#include "platform/AnsiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

// Far more lists than a player holds: past it the name counts as used up.
constexpr int kMaxNumber = 999;
constexpr char kReplacement = '_';

std::optional<std::string> ValidListName(std::string_view utf8) {
  auto ansi = platform::Utf8ToAnsi(utf8);
  if (!ansi || !IsValidListName(*ansi)) return std::nullopt;
  return ansi;
}

// The length of the UTF-8 sequence that `lead` begins (1 for a stray byte,
// which then stands for one character of its own).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

NewList Created(PlayerSession& session, std::string name) {
  return {NewListStatus::kCreated, session.IdAt(session.ListCount() - 1), std::move(name)};
}

}  // namespace

std::string ReplaceImpossibleCharacters(std::string_view utf8) {
  std::string name;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
    const std::optional<std::string> ansi = platform::Utf8ToAnsi(utf8.substr(at, length));
    // One character at a time: it stays when it is a valid name on its own
    // (a blank or dot, refused only at the end, is dealt with below).
    const bool keep = ansi && (IsValidListName(*ansi) || *ansi == " " || *ansi == ".");
    name += keep ? *ansi : std::string(1, kReplacement);
    at += length;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  if (name.empty()) return std::string(1, kReplacement);
  if (!IsValidListName(name)) name += kReplacement;  // a device name
  return name;
}

ImportName ImportListName(std::string_view playlistName, const std::filesystem::path& playlistFile) {
  const std::string stem = playlistFile.stem().string();
  if (auto own = ValidListName(playlistName)) return {std::move(*own), true};
  if (auto ofFile = ValidListName(stem)) return {std::move(*ofFile), true};
  return {ReplaceImpossibleCharacters(playlistName.empty() ? std::string_view(stem) : playlistName), false};
}

std::string NumberedListName(std::string_view nameAnsi, int number) {
  std::string name(nameAnsi);
  if (number > 1) name += " (" + std::to_string(number) + ")";
  return name;
}

NewList CreateNumberedList(PlayerSession& session, const std::string& nameAnsi) {
  for (int number = 1; number <= kMaxNumber; ++number) {
    std::string name = NumberedListName(nameAnsi, number);
    switch (session.CreateUnwrittenList(name)) {
      case PlaylistCollection::NameResult::Done:
        return Created(session, std::move(name));
      case PlaylistCollection::NameResult::Exists:
        continue;
      case PlaylistCollection::NameResult::Ignored:
      case PlaylistCollection::NameResult::Failed:
        return {NewListStatus::kFailed, 0, {}};
    }
  }
  return {NewListStatus::kNoFreeName, 0, {}};
}

NewList CreateNamedList(PlayerSession& session, const std::string& nameAnsi) {
  switch (session.CreateUnwrittenList(nameAnsi)) {
    case PlaylistCollection::NameResult::Done:
      return Created(session, nameAnsi);
    case PlaylistCollection::NameResult::Exists:
      return {NewListStatus::kNameTaken, 0, {}};
    case PlaylistCollection::NameResult::Ignored:
    case PlaylistCollection::NameResult::Failed:
      break;
  }
  return {NewListStatus::kFailed, 0, {}};
}

}  // namespace decklist::core::send
