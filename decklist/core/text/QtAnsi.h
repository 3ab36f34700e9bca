// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text of the model is a GBK byte string; the user interface shows
// Unicode. These convert at that edge and nowhere else.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core {

// A byte that is not valid GBK shows as "?" instead of being dropped.
QString FromAnsi(std::string_view ansi);

// A character without a GBK counterpart becomes "?", as the Windows API does.
std::string ToAnsi(const QString& text);

// A path as the windows show it: a byte that is not GBK shows as "?".
QString FromAnsi(const AnsiPath& path);

// A path typed or shown as text; nullopt when a character has no GBK form,
// since a "?" in its place would name another file.
std::optional<AnsiPath> ToAnsiPath(const QString& text);

}  // namespace decklist::core
