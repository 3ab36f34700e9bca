// deckctl check: the player check of every list; exit 1 when it finds a
// row naming no file or music in no list.
#include <cstring>
#include <iostream>
#include <variant>
#include <vector>

#include "app/deckctl/CheckOutput.h"
#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "core/check/PlayerCheck.h"
#include "platform/DriveTable.h"

namespace deckctl {
namespace {

namespace check = decklist::check;

std::vector<check::ListRows> ListsToCheck(const decklist::PlayerSession& session) {
  std::vector<check::ListRows> lists;
  for (int index = 0; index < session.ListCount(); ++index) {
    const decklist::ListId id = session.IdAt(index);
    lists.push_back({session.Info(id)->Name, session.Model(id)->Paths()});
  }
  return lists;
}

std::string DescribeCheckFailure(const check::CheckFailed& failed) {
  const std::string why = failed.systemError != 0 ? std::string(": ") + std::strerror(failed.systemError) : "";
  switch (failed.failure) {
    case check::CheckFailure::Canceled:
      return "the check was cancelled";
    case check::CheckFailure::DriveUnreadable:
      return "cannot measure the drive at " + failed.path.string() + why;
    case check::CheckFailure::MusicFolderUnreadable:
      return "cannot list the music folder " + failed.path.string() + why;
  }
  return "the check failed";
}

}  // namespace

int RunCheck(const Invocation& invocation, decklist::PlayerSession& session) {
  const std::string& drive = session.PlayerDrive();
  const auto root = platform::DriveTable::Instance().RootOf(drive.at(0));
  const auto music = platform::ResolveAnsiPath(drive + "\\Music");
  if (!root || !music) Fail("the player went away");
  const check::CheckOutcome outcome = check::CheckPlayer(*music, *root, ListsToCheck(session));
  if (const auto* failed = std::get_if<check::CheckFailed>(&outcome)) Fail(DescribeCheckFailure(*failed));
  const check::CheckResult& result = std::get<check::CheckResult>(outcome);
  PrintCheck(std::cout, session, *root, result, invocation.json);
  if (check::HasProblems(result)) return ReportProblem("the check found " + CheckVerdict(result));
  return kExitFine;
}

}  // namespace deckctl
