// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tag library's branch for ".MP1", ".MP2" and ".MP3".
#include <memory>

#include "FormatBranch.h"

namespace trackmeta {

std::unique_ptr<FormatBranch> MakeMpegBranch();

}  // namespace trackmeta
