#include "app/deckctl/OutputText.h"

#include <QJsonDocument>
#include <algorithm>

#include "core/text/QtAnsi.h"

namespace deckctl {

std::string Utf8Of(std::string_view ansi) { return decklist::FromAnsi(ansi).toStdString(); }

QString JsonText(std::string_view ansi) { return decklist::FromAnsi(ansi); }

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

namespace {

// The length of the UTF-8 sequence at `at`, 0 when none starts there
// (overlong forms, surrogates and code points past U+10FFFF are none).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string EscapedPath(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = Utf8SequenceAt(bytes, at);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
      ++at;
      continue;
    }
    text.append(bytes.substr(at, length));
    at += length;
  }
  return text;
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string PlayerPathOf(std::string_view drive, const std::filesystem::path& root,
                         const std::filesystem::path& native) {
  const std::filesystem::path relative = native.lexically_normal().lexically_relative(root.lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return EscapedPath(native.native());
  std::string text = relative.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return EscapedPath(std::string(drive) + "\\" + text);
}

}  // namespace deckctl
