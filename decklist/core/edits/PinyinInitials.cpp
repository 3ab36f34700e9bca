// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/edits/PinyinInitials.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Maps text to searchable initials, one UTF-16 unit at a time. PinyinInitials sends Han characters
// to the single shared InitialsOfHan and handles other letters and digits itself. InitialsOfHan
// looks in its map first and runs the ICU transliterator only for a character it has not met.
class InitialsOfHan {
 public:
  InitialsOfHan() {
    UErrorCode status = U_ZERO_ERROR;
    // Latin-ASCII takes the tone marks off, so "ài" begins with a plain 'a'.
    transliterator_.reset(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD,
                                            status));
    // Without a transliterator Initial gives 0 for each character, so Han text adds nothing to the
    // initials.
    if (U_FAILURE(status)) transliterator_.reset();
  }

  // The initial of one character, or 0 when ICU gives no Latin letter for it.
  char16_t Initial(char16_t character) {
    // Held across lookup, transliteration and insertion, so threads sharing the map take turns.
    const std::lock_guard lock(mutex_);
    const auto known = initials_.find(character);
    if (known != initials_.end()) return known->second;
    char16_t initial = 0;
    if (transliterator_) {
      icu::UnicodeString text(static_cast<UChar>(character));
      transliterator_->transliterate(text);
      if (text.length() > 0) {
        const char16_t first = static_cast<char16_t>(text.charAt(0));
        // Setting bit 0x20 lowers an ASCII letter: 'Y' (0x59) becomes 'y' (0x79).
        if ((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z')) initial = first | 0x20;
      }
    }
    // A 0 is remembered too, so a character without a letter is not transliterated again.
    initials_.emplace(character, initial);
    return initial;
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<icu::Transliterator> transliterator_;
  std::unordered_map<char16_t, char16_t> initials_;
};

InitialsOfHan& Han() {
  static InitialsOfHan han;
  return han;
}

}  // namespace

QString PinyinInitials(const QString& text) {
  QString initials;
  initials.reserve(text.size());
  for (const QChar character : text) {
    if (character.script() == QChar::Script_Han) {
      if (const char16_t initial = Han().Initial(character.unicode())) initials.append(QChar(initial));
    } else if (character.isLetterOrNumber()) {
      initials.append(character.toLower());
    }
  }
  return initials;
}

}  // namespace decklist::core
