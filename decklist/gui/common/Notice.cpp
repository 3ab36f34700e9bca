// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/Notice.h"

#include <QMessageBox>
#include <QPointer>

#include "gui/common/ProgramIcon.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Builds, runs and disposes of one modal message box for the notice, the error and the question
// alike, and hands back the button pressed.
QMessageBox::StandardButton Run(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton fallback) {
  // A guarded pointer, because exec() runs an event loop in which the owner may be destroyed and
  // take the box with it.
  QPointer<QMessageBox> box = new QMessageBox(icon, caption, text, buttons, owner);
  // The box must outlive its closing: result() is read after exec().
  box->setAttribute(Qt::WA_DeleteOnClose, false);
  GiveProgramIcon(*box);
  box->exec();
  if (box.isNull()) return fallback;  // its owner went while it was open
  const auto answer = static_cast<QMessageBox::StandardButton>(box->result());
  delete box.data();
  return answer;
}

}  // namespace

void ShowNotice(QWidget* owner, const QString& caption, const QString& text) {
  Run(owner, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget* owner, const QString& caption, const QString& text) {
  Run(owner, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) {
  // No is the fallback, so a box that vanishes with its owner never counts as consent.
  return Run(owner, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

}  // namespace decklist::gui
