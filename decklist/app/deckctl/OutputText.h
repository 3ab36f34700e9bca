// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms every output shares: the model's GBK texts in UTF-8, fields of
// tab-separated lines, JSON documents, and paths as the player shows them.
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "core/text/EscapedPath.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// GBK text in UTF-8; a byte that is not GBK shows as "?".
std::string Utf8Of(std::string_view ansi);
// The same as a QString, for JSON.
QString JsonText(std::string_view ansi);

// A field of a tab-separated line: tabs, line breaks and other control
// characters become blanks, so that a field never splits a line.
std::string Field(std::string utf8);

// The document, indented, UTF-8, with a line break at the end.
void WriteJson(std::ostream& out, const QJsonObject& document);

// A file system's name as text that still names it.
using decklist::core::EscapedPath;

// "1 file", "2 files".
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

// A native path under the drive's root as the player shows it
// ("T:\Music\a.mp3"); a path elsewhere as it is; escaped as EscapedPath
// escapes.
std::string PlayerPathOf(std::string_view drive, const std::filesystem::path& root,
                         const std::filesystem::path& native);

}  // namespace decklist::app::deckctl
