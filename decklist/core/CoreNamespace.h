// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "infra/InfraNamespace.h"

// The core layer lives in decklist::core and sees the names of the layers
// below it unqualified, as it may include their headers; nothing sees
// upwards. Its test support, in decklist::core::testing, sees the test
// support of the layers below in the same way.

namespace decklist::core {
using namespace decklist::infra;
}  // namespace decklist::core

namespace decklist::core::testing {
using namespace decklist::infra::testing;
}  // namespace decklist::core::testing
