// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The infra layer lives in decklist::infra, its test support in
// decklist::infra::testing; the layers above open both with using-directives.

namespace decklist::infra {}
namespace decklist::infra::testing {}
