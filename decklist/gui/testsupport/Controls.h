// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reaching a window's controls by their object names ("Edit1", "Button3"...),
// as the windows keep their controls to themselves.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

// The control of `owner` named `name`, at any depth; fails the test when
// there is none of that type.
template <typename Control>
Control* Child(const QObject& owner, const char* name) {
  auto* control = owner.findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << "no control named " << name;
  return control;
}

template <typename Control>
Control* Child(const QObject* owner, const char* name) {
  return Child<Control>(*owner, name);
}

}  // namespace decklist::gui::testing
