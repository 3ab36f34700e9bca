// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an event asks for a control's context menu from the keyboard: the
// Menu key or Shift+F10 pressed, or the context-menu event a desktop makes of
// the Menu key itself.
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace decklist::gui {

inline bool IsMenuKey(const QEvent* event) {
  if (event->type() == QEvent::ContextMenu)
    return static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

}  // namespace decklist::gui
