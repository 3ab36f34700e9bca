// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The initials a user types to find Chinese text: "yldb" for "月亮代表". The
// pinyin comes from ICU's Han-Latin transliteration, which knows every
// character of the CJK blocks; each character is transliterated once per
// program and remembered.
#include <QString>
#include "core/CoreNamespace.h"

namespace decklist::core {

// For each Chinese character of `text` the first letter of its pinyin, for
// each other letter or digit the character itself, all in lower case;
// everything else (spaces, punctuation) is left out.
QString PinyinInitials(const QString& text);

}  // namespace decklist::core
