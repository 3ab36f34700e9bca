// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes. The program installs a hook that shows a real box; without
// one, the caption and text go to standard error.
#include <functional>
#include <string_view>

namespace platform {

inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconInformation = 0x40;

// Texts are ANSI (GBK). Returns the button pressed (1 for OK).
using MessageBoxHook = std::function<int(std::string_view text, std::string_view caption, unsigned flags)>;

void SetMessageBoxHook(MessageBoxHook hook);
int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags);

}  // namespace platform
