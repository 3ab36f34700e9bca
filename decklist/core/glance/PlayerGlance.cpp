// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/PlayerGlance.h"

#include <QPointer>
#include <QTimer>

#include "core/glance/MissingMarks.h"
#include "core/glance/NamedFiles.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Long enough for a burst of copies or changes to end before the check.
constexpr int kCheckDelayMs = 400;

}  // namespace

PlayerGlance::PlayerGlance(PlayerSession& session, QObject* parent)
    : QObject(parent), session_(session), check_(session), checkSoon_(new QTimer(this)) {
  checkSoon_->setSingleShot(true);
  checkSoon_->setInterval(kCheckDelayMs);
  connect(checkSoon_, &QTimer::timeout, this, [this] { check_.Request(); });
  connect(&check_, &PlayerCheckJob::finished, this, [this](const check::CheckOutcome& outcome) {
    latest_ = outcome;
    emit checked();
  });
  connect(&session_, &PlayerSession::listOpened, this, [this](int id) {
    Watch(id);
    RequestCheckSoon();
  });
  connect(&session_, &PlayerSession::listDeleted, this, [this] { RequestCheckSoon(); });
  connect(&session_, &PlayerSession::listsClosed, this, [this] {
    checkSoon_->stop();
    latest_.reset();
    emit checked();
  });
  for (int index = 0; index < session_.ListCount(); ++index) Watch(session_.IdAt(index));
}

void PlayerGlance::Watch(ListId id) {
  TrackModel* model = session_.Model(id);
  if (model == nullptr) return;
  // Rows added are told once the adding command is over, however many.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
    if (rowsAddedPending_) return;
    rowsAddedPending_ = true;
    QTimer::singleShot(0, this, [this] {
      rowsAddedPending_ = false;
      emit rowsAdded();
    });
  });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { RequestCheckSoon(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { RequestCheckSoon(); });
}

// The check itself asks whether the lists are loaded: lists still loading
// when this is asked are loaded by then.
void PlayerGlance::RequestCheckSoon() { checkSoon_->start(); }

std::vector<check::UnlistedFile> PlayerGlance::UnlistedNow() const {
  const auto* result = latest_ ? std::get_if<check::CheckResult>(&*latest_) : nullptr;
  if (result == nullptr) return {};
  const NamedFiles named = NamedBySession(session_);
  std::vector<check::UnlistedFile> unlisted;
  for (const check::UnlistedFile& file : result->unlisted)
    if (!named.Names(file.path)) unlisted.push_back(file);
  return unlisted;
}

std::vector<std::filesystem::path> PlayerGlance::ListedNow(std::span<const std::filesystem::path> paths) const {
  const NamedFiles named = NamedBySession(session_);
  std::vector<std::filesystem::path> listed;
  for (const std::filesystem::path& path : paths)
    if (named.Names(path)) listed.push_back(path);
  return listed;
}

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
  RequestCheckSoon();
  emit playerFilesChanged();
}

}  // namespace decklist::core
