// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/OutputText.h"

#include <QJsonDocument>
#include <algorithm>

#include "core/text/QtAnsi.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Turns the model's GBK bytes, native paths and counts into the text that commands print. Utf8Of
// and JsonText share one conversion and differ in the string type they return. Field expects
// UTF-8, so GBK text goes through Utf8Of first.
std::string Utf8Of(std::string_view ansi) { return decklist::core::FromAnsi(ansi).toStdString(); }

QString JsonText(std::string_view ansi) { return decklist::core::FromAnsi(ansi); }

std::string Field(std::string utf8) {
  // UTF-8 continuation and lead bytes are all >= 0x80: only ASCII controls change.
  std::replace_if(
      utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, ' ');
  return utf8;
}

void WriteJson(std::ostream& out, const QJsonObject& document) {
  const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
  out.write(bytes.constData(), bytes.size());
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string PlayerPathOf(std::string_view drive, const std::filesystem::path& root,
                         const std::filesystem::path& native) {
  // The comparison is by text alone and follows no links. With drive T: and root /mnt/p,
  // /mnt/p/Music/a.mp3 gives Music/a.mp3 and then T:\Music\a.mp3, while /mnt/q/a.mp3 gives
  // ../q/a.mp3 and is shown as the native path.
  const std::filesystem::path relative = native.lexically_normal().lexically_relative(root.lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return EscapedPath(native.native());
  std::string text = relative.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return EscapedPath(std::string(drive) + "\\" + text);
}

}  // namespace decklist::app::deckctl
