// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl check: the player check of every list as the player's files hold
// them (paths and sizes only, no tag is read); exit 1 when it finds a row
// naming no file, music in no list, or a list whose file cannot be read.
#include <cstring>
#include <iostream>
#include <variant>
#include <vector>

#include "app/deckctl/CheckOutput.h"
#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/OutputText.h"
#include "core/check/PlayerCheck.h"
#include "core/glance/CheckedLists.h"
#include "platform/DriveTable.h"
#include "core/player/PlayerLayout.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

namespace check = decklist::core::check;

std::string DescribeCheckFailure(const check::CheckFailed& failed) {
  const std::string why = failed.systemError != 0 ? std::string(": ") + std::strerror(failed.systemError) : "";
  const std::string path = EscapedPath(failed.path.native());
  switch (failed.failure) {
    case check::CheckFailure::Canceled:
      return "the check was cancelled";
    case check::CheckFailure::DriveUnreadable:
      return "cannot measure the drive at " + path + why;
    case check::CheckFailure::MusicFolderUnreadable:
      return "cannot list the music folder " + path + why;
    case check::CheckFailure::MusicFolderOffPlayer:
      return "the music folder " + path + " is a link that leads off the player";
  }
  return "the check failed";
}

}  // namespace

int RunCheck(const Invocation& invocation, const std::string& drive) {
  const auto root = platform::DriveTable::Instance().RootOf(drive.at(0));
  const auto music = decklist::core::PlayerLayout::MusicFolder(drive).ToNative();
  if (!root || !music) Fail("the player went away");
  std::vector<check::ListRows> lists = decklist::core::ListsOfFiles(drive);
  decklist::core::SkimUnreadLists(lists, drive);
  const check::CheckOutcome outcome = check::CheckPlayer(*music, *root, lists);
  if (const auto* failed = std::get_if<check::CheckFailed>(&outcome)) Fail(DescribeCheckFailure(*failed));
  const check::CheckResult& result = std::get<check::CheckResult>(outcome);
  PrintCheck(std::cout, drive, *root, result, invocation.json);
  if (check::HasProblems(result)) return ReportProblem("the check found " + CheckVerdict(result));
  return kExitFine;
}

}  // namespace decklist::app::deckctl
