// The player at a glance in the main window: the capacity bar under the
// lists, kept current by the player check, and the commands on rows whose
// file is gone and on music in no list.
#include <QTimer>
#include <variant>

#include "core/glance/PlayerGlance.h"
#include "gui/glance/CapacityBar.h"
#include "gui/glance/ConfirmAndRemoveMissingRows.h"
#include "gui/glance/UnlistedMusicWindow.h"
#include "gui/main/Unit_Main.h"

namespace decklist {
namespace {

constexpr QRect kCapacityBarArea(40, 482, 617, 22);
// Long enough for a burst of copies or changes to end before the check.
constexpr int kCheckDelayMs = 400;

}  // namespace

void Tfrm_Main::SetPlayerGlance(PlayerGlance* glance) {
  if (glance_ != nullptr || glance == nullptr) return;
  glance_ = glance;
  capacityBar_ = new gui::CapacityBar(this);
  capacityBar_->setObjectName(QStringLiteral("CapacityBar"));
  capacityBar_->setGeometry(kCapacityBarArea);
  capacityBar_->ClearCapacity();
  checkSoon_ = new QTimer(this);
  checkSoon_->setSingleShot(true);
  checkSoon_->setInterval(kCheckDelayMs);
  connect(checkSoon_, &QTimer::timeout, this, [this] { glance_->Check().Request(); });

  connect(&glance_->Check(), &PlayerCheckJob::finished, this, [this](const check::CheckOutcome& outcome) {
    if (const auto* result = std::get_if<check::CheckResult>(&outcome)) {
      capacityBar_->SetCapacity(result->capacity);
      emit capacityShown();
    }
  });
  connect(glance_, &PlayerGlance::playerFilesChanged, this, [this] { RequestCheckSoon(); });
  connect(&session_, &PlayerSession::listsClosed, capacityBar_, [this] { capacityBar_->ClearCapacity(); });
  // Lists loaded (at start, once the window shows after an arrival, a new
  // list): the check follows. Files that come and go on the player reach it
  // through the glance.
  connect(&session_, &PlayerSession::listOpened, this, [this] { RequestCheckSoon(); });
  if (session_.ListsLoaded()) RequestCheckSoon();
}

void Tfrm_Main::RequestCheckSoon() {
  if (checkSoon_ != nullptr) checkSoon_->start();
}

void Tfrm_Main::PurgeMissingClick() {
  const auto active = session_.ActiveList();
  if (!active) return;
  if (gui::ConfirmAndRemoveMissingRows(this, session_, *active) > 0) RequestCheckSoon();
}

void Tfrm_Main::UnlistedMusicClick() {
  if (glance_ == nullptr || !session_.ListsLoaded()) return;
  if (unlistedMusic_ == nullptr) unlistedMusic_ = new gui::UnlistedMusicWindow(session_, glance_->Check(), this);
  unlistedMusic_->show();
  unlistedMusic_->raise();
  unlistedMusic_->activateWindow();
}

}  // namespace decklist
