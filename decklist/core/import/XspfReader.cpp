#include "core/import/XspfReader.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <optional>
#include <string>
#include <utility>

#include "core/import/DurationText.h"
#include "platform/AsciiText.h"

namespace decklist::desktop {
namespace {

class XspfParser {
 public:
  explicit XspfParser(std::string_view bytes)
      : xml_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))) {}

  ParseResult Parse() {
    if (!xml_.readNextStartElement() || xml_.name() != u"playlist") return Failure(ReadError::Malformed);
    while (!failure_ && xml_.readNextStartElement()) {
      if (xml_.name() == u"title") {
        auto name = ReadText();
        if (name && !name->empty()) list_.name = std::move(*name);
      } else if (xml_.name() == u"trackList") {
        ReadTrackList();
      } else {
        xml_.skipCurrentElement();
      }
    }
    if (failure_) return *failure_;
    // What follows the root must be well-formed too: a cut-off or padded
    // file is not taken for a whole list.
    while (!xml_.atEnd()) xml_.readNext();
    if (xml_.hasError()) return Failure(ReadError::Malformed);
    list_.locations = LocationKind::Uri;
    return std::move(list_);
  }

 private:
  void ReadTrackList() {
    while (!failure_ && xml_.readNextStartElement()) {
      if (xml_.name() == u"track") {
        ReadTrack();
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  void ReadTrack() {
    RawEntry entry;
    entry.line = CurrentLine();
    while (!failure_ && xml_.readNextStartElement()) {
      if (xml_.name() == u"location" && entry.location.empty()) {
        if (auto location = ReadText()) entry.location = std::move(*location);
      } else if (xml_.name() == u"title") {
        auto title = ReadText();
        if (title && !title->empty()) entry.title = std::move(*title);
      } else if (xml_.name() == u"duration") {
        if (auto duration = ReadText()) entry.duration = ParseMillisecondsText(*duration);
      } else {
        xml_.skipCurrentElement();
      }
    }
    if (failure_) return;
    if (list_.entries.size() == kMaxPlaylistEntries) {
      failure_ = Failure(ReadError::TooManyEntries);
      return;
    }
    list_.entries.push_back(std::move(entry));
  }

  // The element's text, trimmed; nullopt (with the failure set) when it is
  // too long, and when the reader has met an error.
  std::optional<std::string> ReadText() {
    const std::string text = xml_.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
    if (xml_.hasError()) return std::nullopt;
    if (text.size() > kMaxLineBytes) {
      failure_ = ReadFailure{ReadError::LineTooLong, CurrentLine(), 0};
      return std::nullopt;
    }
    return std::string(platform::TrimControlAndSpace(text));
  }

  std::size_t CurrentLine() const { return static_cast<std::size_t>(xml_.lineNumber()); }
  ReadFailure Failure(ReadError error) const { return ReadFailure{error, CurrentLine(), 0}; }

  QXmlStreamReader xml_;
  ParsedPlaylist list_;
  std::optional<ReadFailure> failure_;
};

}  // namespace

ParseResult ParseXspf(std::string_view bytes) { return XspfParser(bytes).Parse(); }

}  // namespace decklist::desktop
