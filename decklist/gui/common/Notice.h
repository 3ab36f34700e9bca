// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one way to tell the user something or ask a question in a
// box. The box belongs to `owner` (or to no window) and is never on the
// stack, so a window that goes away while the box is open takes the box
// with it cleanly; the call then answers as if the user had said no.
#include <QString>
#include "gui/GuiNamespace.h"

class QWidget;

namespace decklist::gui {

// Text with the information icon and an OK button.
void ShowNotice(QWidget* owner, const QString& caption, const QString& text);
// Text with the error icon and an OK button.
void ShowError(QWidget* owner, const QString& caption, const QString& text);
// A question with Yes and No; true for Yes.
bool AskYesNo(QWidget* owner, const QString& caption, const QString& text);

}  // namespace decklist::gui
