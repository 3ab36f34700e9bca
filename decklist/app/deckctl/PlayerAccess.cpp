// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/PlayerAccess.h"

#include <cstring>

#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/OutputText.h"
#include "core/playlists/PlayerDrive.h"
#include "core/text/AnsiPath.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "usbprobe/UsbProbe.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

using decklist::core::ListId;
using decklist::core::PlayerSession;

// Turns what the user typed into a drive and a list id, and ends the command with a message when
// that cannot be done. The drive from ResolvePlayerDrive comes first, since the session is made
// for it; RequireList then turns a name into an id, RequireReadable checks that the rows are the
// file's, and SaveListOrFail writes them back after a change. Fail and WrongArgument throw, which
// is why some paths here end without a return.
std::string ResolvePlayerDrive(std::optional<char> letter) {
  if (!letter) {
    std::string found = decklist::core::FindPlayerDrive();
    if (found.empty()) Fail("no player found; connect it, or name its folder in TUNELET_DRIVES and give --drive");
    return found;
  }
  const std::string drive{*letter, ':'};
  const platform::DriveTable& table = platform::DriveTable::Instance();
  switch (table.StatusOf(*letter)) {
    case platform::DriveStatus::Unmapped:
      WrongArgument("drive " + drive + " is not known; name it in TUNELET_DRIVES, e.g. TUNELET_DRIVES=\"" +
                    std::string(1, *letter) + "=/path/to/player\"");
    case platform::DriveStatus::Absent:
      WrongArgument("drive " + drive + " is not present: its folder is gone or no longer mounted");
    case platform::DriveStatus::Present:
      break;
  }
  // A present folder need not be a player, so the drive is probed as well; the message names the
  // root, to show which folder the letter stands for.
  if (IsItTunelet(drive.c_str()) == 0) {
    const auto root = table.RootOf(*letter);
    Fail("drive " + drive + " (" + (root ? root->string() : std::string("?")) +
         ") has no System folder: it is not a player");
  }
  return drive;
}

// Names are compared in GBK, so a name without a GBK form matches nothing. An exact match wins
// even after a caseless one: with lists "Rock" and "rock" in that order, "rock" returns the
// second, while "ROCK" returns the first.
std::optional<ListId> FindListNamed(const PlayerSession& session, std::string_view utf8Name) {
  const std::optional<std::string> ansi = platform::Utf8ToAnsi(utf8Name);
  if (!ansi) return std::nullopt;
  std::optional<ListId> caseless;
  for (int index = 0; index < session.ListCount(); ++index) {
    const ListId id = session.IdAt(index);
    const std::string& name = session.Info(id)->Name;
    if (name == *ansi) return id;
    if (!caseless && decklist::core::EqualsIgnoreAsciiCase(name, *ansi)) caseless = id;
  }
  return caseless;
}

ListId RequireList(const PlayerSession& session, std::string_view utf8Name) {
  if (const auto id = FindListNamed(session, utf8Name)) return *id;
  WrongArgument("no list named \"" + std::string(utf8Name) + "\" on " + session.PlayerDrive() +
                " (deckctl lists shows them)");
}

// The id must be one the session knows, as RequireList returns it, because Info is dereferenced
// without a check. Refused is tested first, so its message wins if both flags are set.
void RequireReadable(const PlayerSession& session, ListId id) {
  const decklist::core::M3uFileInfo& info = *session.Info(id);
  if (info.Refused)
    Fail("the file of list \"" + ListName(session, id) +
         "\" is too large or has an over-long line: it is no playlist deckctl reads or writes");
  if (info.ReadFailed) Fail("the file of list \"" + ListName(session, id) + "\" could not be read");
}

namespace {

// The system's own error text is used only for a cause that has no wording here.
std::string WhyNotWritten(const decklist::core::PlaylistSaveResult& result) {
  switch (result.cause) {
    case platform::WriteFailure::ReadOnly:
      return "its file or the player is read-only";
    case platform::WriteFailure::NoSpace:
      return "no space left on the player";
    case platform::WriteFailure::DeviceError:
      return "input/output error on the player";
    case platform::WriteFailure::Gone:
      return "the player went away";
    case platform::WriteFailure::Other:
      break;
  }
  return "the file system refused (" + std::string(std::strerror(result.systemError)) + ")";
}

}  // namespace

void SaveListOrFail(PlayerSession& session, ListId id) {
  // Read before the save, so the messages below do not depend on the session's state after it.
  const std::string name = ListName(session, id);
  const decklist::core::PlaylistSaveResult result = session.SaveList(id);
  switch (result.status) {
    case decklist::core::PlaylistSaveStatus::kSaved:
      return;
    case decklist::core::PlaylistSaveStatus::kKeptUnread:
      Fail("the list \"" + name + "\" was not saved: its file could not be read when it was loaded");
    case decklist::core::PlaylistSaveStatus::kFailed:
      Fail("the list \"" + name + "\" could not be saved: " + WhyNotWritten(result));
    case decklist::core::PlaylistSaveStatus::kOutsidePlayer:
      Fail("the list \"" + name + "\" was not saved: its file is a link that leads off the player");
    case decklist::core::PlaylistSaveStatus::kChanged:
      Fail("the list \"" + name + "\" was not saved: its file changed since it was read (another program wrote it); "
           "run the command again");
  }
  // Reached only for a status that no case above names, since those return or throw; without it
  // such a save would pass as done.
  Fail("the list \"" + name + "\" was not saved");
}

// An id the session does not know gives an empty name, so this can be used inside a message
// without a check.
std::string ListName(const PlayerSession& session, ListId id) {
  const decklist::core::M3uFileInfo* info = session.Info(id);
  return info ? Utf8Of(info->Name) : std::string();
}

}  // namespace decklist::app::deckctl
