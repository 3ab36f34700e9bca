// SPDX-License-Identifier: GPL-3.0-or-later
// The player at a glance in the main window: the capacity bar under the
// lists, kept current by the player's live view, and the commands on rows
// whose file is gone and on music in no list.
#include <variant>

#include "core/glance/PlayerGlance.h"
#include "gui/glance/CapacityBar.h"
#include "gui/glance/ConfirmAndRemoveMissingRows.h"
#include "gui/glance/UnlistedMusicWindow.h"
#include "gui/main/Unit_Main.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

constexpr QRect kCapacityBarArea(40, 482, 617, 22);

}  // namespace

void Tfrm_Main::SetPlayerGlance(PlayerGlance* glance) {
  if (glance_ != nullptr || glance == nullptr) return;
  glance_ = glance;
  capacityBar_ = new gui::CapacityBar(this);
  capacityBar_->setObjectName(QStringLiteral("CapacityBar"));
  capacityBar_->setGeometry(kCapacityBarArea);
  capacityBar_->ClearCapacity();

  // Lists loaded (at start, once the window shows after an arrival, a new
  // list) and files that come and go bring a check through the glance.
  connect(glance_, &PlayerGlance::checked, this, [this] {
    const auto& latest = glance_->Latest();
    if (!latest) {
      capacityBar_->ClearCapacity();
    } else if (const auto* result = std::get_if<check::CheckResult>(&*latest)) {
      capacityBar_->SetPlayerName(PlayerName());
      capacityBar_->SetCapacity(result->capacity);
      emit capacityShown();
    }
  });
  if (session_.ListsLoaded()) RequestCheckSoon();
}

void Tfrm_Main::RequestCheckSoon() {
  if (glance_ != nullptr) glance_->RequestCheckSoon();
}

void Tfrm_Main::PurgeMissingClick() {
  const auto active = session_.ActiveList();
  if (!active) return;
  if (gui::ConfirmAndRemoveMissingRows(this, session_, *active) > 0) RequestCheckSoon();
}

void Tfrm_Main::UnlistedMusicClick() {
  if (glance_ == nullptr || !session_.ListsLoaded()) return;
  if (unlistedMusic_ == nullptr) unlistedMusic_ = new gui::UnlistedMusicWindow(session_, *glance_, this);
  unlistedMusic_->show();
  unlistedMusic_->raise();
  unlistedMusic_->activateWindow();
}

}  // namespace decklist::gui
