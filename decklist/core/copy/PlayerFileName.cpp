// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/copy/PlayerFileName.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "core/player/PlayerLayout.h"
#include "platform/AnsiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Turns UTF-8 names into GBK names that a FAT drive can hold. PlayerFileNameFor tries each code
// point as it is, then its base letter, then the underscore, and sets changed once a character is
// replaced. PlayerCopyTargetOf applies this to stem and extension separately and joins them into
// the player's path. FittedFileName works on text already in GBK and shortens only the stem, so
// the tail survives whole.
constexpr char kReplacement = '_';
constexpr qsizetype kMostNameUnits = 255;   // a FAT long name, in UTF-16 units
constexpr qsizetype kMostNameBytes = 255;   // NAME_MAX of the computer's UTF-8 names
constexpr std::string_view kNotInFatNames = "\\/:*?\"<>|";

// Latin letters that Unicode does not decompose into a base letter and a mark.
constexpr std::array<std::pair<char32_t, std::string_view>, 16> kBaseLetters{{
    {U'ø', "o"}, {U'Ø', "O"}, {U'ß', "ss"}, {U'æ', "ae"}, {U'Æ', "AE"}, {U'œ', "oe"}, {U'Œ', "OE"}, {U'đ', "d"},
    {U'Đ', "D"}, {U'ł', "l"}, {U'Ł', "L"}, {U'þ', "th"}, {U'Þ', "Th"}, {U'ð', "d"}, {U'Ð', "D"}, {U'ı', "i"},
}};

std::optional<std::string> GbkOf(char32_t codePoint) {
  // ASCII needs no conversion, but control characters and those FAT forbids are refused here. A
  // colon has no other base letter either, so it ends as an underscore.
  if (codePoint < 0x80) {
    const char ascii = static_cast<char>(codePoint);
    if (codePoint < 0x20 || codePoint == 0x7F || kNotInFatNames.find(ascii) != std::string_view::npos) return std::nullopt;
    return std::string(1, ascii);
  }
  return platform::Utf8ToAnsi(QString::fromUcs4(&codePoint, 1).toStdString());
}

// The letter without its accents, when that has a GBK form.
std::optional<std::string> BaseLetterOf(char32_t codePoint) {
  for (const auto& [letter, base] : kBaseLetters)
    if (letter == codePoint) return std::string(base);
  const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_KD);
  std::string base;
  for (const char32_t part : decomposed.toUcs4()) {
    // Dropping the marks turns ñ into n; a remaining part without a GBK form gives up the whole
    // letter.
    if (QChar::category(part) == QChar::Mark_NonSpacing) continue;
    const auto gbk = GbkOf(part);
    if (!gbk) return std::nullopt;
    base += *gbk;
  }
  // A combining mark standing alone leaves nothing, and the caller then writes the underscore.
  if (base.empty()) return std::nullopt;
  return base;
}

}  // namespace

PlayerFileName PlayerFileNameFor(std::string_view utf8Name) {
  PlayerFileName name;
  const QString text = QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size()));
  for (const char32_t codePoint : text.toUcs4()) {
    if (const auto gbk = GbkOf(codePoint)) {
      name.ansi += *gbk;
      continue;
    }
    name.changed = true;
    name.ansi += BaseLetterOf(codePoint).value_or(std::string(1, kReplacement));
  }
  return name;
}

PlayerFileName PlayerStemOf(const std::filesystem::path& source) {
  const std::filesystem::path name = source.filename();
  // A name such as ".mp3" is all stem and has no extension; "a.b.mp3" has the stem "a.b".
  return PlayerFileNameFor((name.has_stem() ? name.stem() : name).string());
}

PlayerCopyTarget PlayerCopyTargetOf(const std::string& drive, const std::filesystem::path& source) {
  PlayerCopyTarget target;
  const PlayerFileName stem = PlayerStemOf(source);
  // The extension keeps its dot, so the two parts can be joined directly.
  const PlayerFileName extension = PlayerFileNameFor(source.filename().extension().string());
  target.stemAnsi = stem.ansi;
  target.extensionAnsi = extension.ansi;
  target.renamed = stem.changed || extension.changed;
  target.path = PlayerLayout::MusicFile(drive, target.stemAnsi + target.extensionAnsi);
  return target;
}

PlayerFileName FittedFileName(std::string_view stemAnsi, std::string_view tailAnsi) {
  PlayerFileName name;
  const auto stemUtf8 = platform::AnsiToUtf8(stemAnsi);
  const auto tailUtf8 = platform::AnsiToUtf8(tailAnsi);
  name.ansi = std::string(stemAnsi) + std::string(tailAnsi);
  // A name the player's code page cannot hold is refused where it is written.
  if (!stemUtf8 || !tailUtf8) return name;
  const QString tail = QString::fromStdString(*tailUtf8);
  // Whole code points are counted, so a cut never splits a surrogate pair or a multi-byte
  // character.
  const QList<uint> letters = QString::fromStdString(*stemUtf8).toUcs4();
  qsizetype kept = letters.size();
  const auto fits = [&](qsizetype count) {
    const QString whole = QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()), count) + tail;
    // Both limits apply to stem and tail together. With 100 Chinese characters of three bytes and
    // ".mp3", 104 units fit but 304 bytes do not; 83 characters are kept, giving 253 bytes.
    return whole.size() <= kMostNameUnits && whole.toUtf8().size() <= kMostNameBytes;
  };
  while (kept > 0 && !fits(kept)) --kept;
  if (kept == letters.size()) return name;
  const QString stem = QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()), kept);
  // When the tail alone is too long, nothing of the stem is kept and the name is just the tail.
  name.ansi = platform::Utf8ToAnsi(stem.toStdString()).value_or(std::string()) + std::string(tailAnsi);
  name.changed = true;
  return name;
}

}  // namespace decklist::core
