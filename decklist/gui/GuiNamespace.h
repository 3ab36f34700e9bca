// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CoreNamespace.h"

// The gui layer lives in decklist::gui and sees the names of the layers
// below it unqualified, as it may include their headers; nothing sees
// upwards. Its test support, in decklist::gui::testing, sees the test
// support of the layers below in the same way.

namespace decklist::gui {
using namespace decklist::core;
using namespace decklist::infra;
}  // namespace decklist::gui

namespace decklist::gui::testing {
using namespace decklist::core::testing;
using namespace decklist::infra::testing;
}  // namespace decklist::gui::testing
