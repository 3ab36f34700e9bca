// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tag library's branch for ".OGG".
#include <memory>

#include "FormatBranch.h"

namespace trackmeta {

std::unique_ptr<FormatBranch> MakeOggBranch();

}  // namespace trackmeta
