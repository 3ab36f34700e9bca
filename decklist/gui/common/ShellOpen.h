// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell's "open" action on a file: hands it to the desktop's default
// application for its type. Paths are ANSI (GBK) with drive letters.
#include "core/text/AnsiPath.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::shell {

// False when the path does not resolve or the desktop refused it.
bool OpenWithShell(const AnsiPath& path);

}  // namespace decklist::gui::shell
