// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/EditText.h"

#include <QLineEdit>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

void SetEditText(QLineEdit& edit, const QString& text) {
  edit.setText(text);  // leaves the cursor, and so the view, at the end
  edit.setCursorPosition(0);
}

}  // namespace decklist::gui
