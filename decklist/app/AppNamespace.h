// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/GuiNamespace.h"

// The app layer lives in decklist::app and sees the names of the layers
// below it unqualified, as it may include their headers; nothing sees
// upwards. Its test support, in decklist::app::testing, sees the test
// support of the layers below in the same way.

namespace decklist::app {
using namespace decklist::gui;
using namespace decklist::core;
using namespace decklist::infra;
}  // namespace decklist::app

namespace decklist::app::testing {
using namespace decklist::gui::testing;
using namespace decklist::core::testing;
using namespace decklist::infra::testing;
}  // namespace decklist::app::testing
