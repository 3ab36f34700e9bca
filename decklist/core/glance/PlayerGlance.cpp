#include "core/glance/PlayerGlance.h"

#include <QPointer>

#include "core/glance/MissingMarks.h"

namespace decklist {

PlayerGlance::PlayerGlance(PlayerSession& session, QObject* parent)
    : QObject(parent), session_(session), check_(session) {}

void PlayerGlance::Follow(ShellChangeHandler& handler) {
  handler.SetObserver([glance = QPointer<PlayerGlance>(this)](const ShellChangeHandler::Outcome& outcome) {
    if (glance) glance->ApplyShellOutcome(outcome);
  });
}

void PlayerGlance::ApplyShellOutcome(const ShellChangeHandler::Outcome& outcome) {
  RecheckPaths(session_, outcome.created);
  RecheckPaths(session_, outcome.deleted);
  const bool filesChanged = !outcome.created.empty() || !outcome.deleted.empty();
  if (!filesChanged && !outcome.changesLost) return;
  // Changes the watch missed may have taken files of rows that look present.
  if (outcome.changesLost || check_.Running()) check_.Request();
  emit playerFilesChanged();
}

}  // namespace decklist
