// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/XspfReader.h"

#include <optional>
#include <string>
#include <utility>

#include "core/import/DurationText.h"
#include "infra/xml/XmlElementReader.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

using xml::XmlStep;

// The depths of the elements an XSPF list is read from.
constexpr std::size_t kRootDepth = 1;       // <playlist>
// Depths count from the root as 1, so a <title> names the list at depth 2 and a track at depth 4.
constexpr std::size_t kListDepth = 2;       // its <title>, <trackList>
constexpr std::size_t kTrackDepth = 3;      // <track> in <trackList>
constexpr std::size_t kTrackFieldDepth = 4; // <location>, <title>, <duration> in <track>

enum class Field { None, ListTitle, Location, Title, Duration };

// Builds the list while ReadXmlElements reports starts, texts and ends. StartElement decides by
// depth and name whether to capture an element's text, Text gathers it in text_, and EndElement
// stores it or finishes the track. Since the list is moved out at the end, a parser serves for one
// Parse.
class XspfParser : public xml::XmlElementHandler {
 public:
  ParseResult Parse(std::string_view bytes) {
    const xml::XmlDocumentRead read = xml::ReadXmlElements(bytes, *this);
    // Comes before the check of the read's result, so that the handler's own error and line are
    // reported rather than a plain Malformed.
    if (failure_) return *failure_;
    if (read.result != xml::XmlDocumentResult::Complete) return ReadFailure{ReadError::Malformed, read.line, 0};
    list_.locations = LocationKind::Uri;
    return std::move(list_);
  }

  XmlStep StartElement(std::string_view name, std::size_t line) override {
    line_ = line;
    ++depth_;
    if (depth_ == kRootDepth && name != "playlist") return Fail(ReadError::Malformed);
    inTrackList_ = inTrackList_ || (depth_ == kListDepth && name == "trackList");
    if (depth_ == kListDepth && name == "title") return Capture(Field::ListTitle);
    if (!inTrackList_) return XmlStep::Continue;
    if (depth_ == kTrackDepth && name == "track") {
      inTrack_ = true;
      // Starts afresh, so a track without a title or duration does not take over those of the
      // track before.
      entry_ = RawEntry{};
      entry_.line = line;
    } else if (depth_ == kTrackFieldDepth && inTrack_) {
      // An empty location does not count as the first one: a later <location> in the same track
      // can still fill it.
      if (name == "location" && entry_.location.empty()) return Capture(Field::Location);
      if (name == "title") return Capture(Field::Title);
      if (name == "duration") return Capture(Field::Duration);
    }
    return XmlStep::Continue;
  }

  XmlStep Text(std::string_view utf8) override {
    if (field_ == Field::None || depth_ != fieldDepth_) return XmlStep::Continue;  // a child element's text
    // Text may arrive in several pieces, so the bound applies to their sum and is checked before
    // appending.
    if (text_.size() + utf8.size() > kMaxLineBytes) return Fail(ReadError::LineTooLong);
    text_ += utf8;
    return XmlStep::Continue;
  }

  XmlStep EndElement(std::string_view /*name*/) override {
    XmlStep step = XmlStep::Continue;
    // A child's end lies deeper than fieldDepth_ and leaves the capture open:
    // "<title>a<b>x</b>c</title>" yields "ac".
    if (field_ != Field::None && depth_ == fieldDepth_) {
      TakeField();
    } else if (inTrack_ && depth_ == kTrackDepth) {
      inTrack_ = false;
      if (list_.entries.size() == kMaxPlaylistEntries) {
        step = Fail(ReadError::TooManyEntries);
      } else {
        // A track that gave no location is added too, with the location left empty.
        list_.entries.push_back(std::move(entry_));
      }
    } else if (depth_ == kListDepth) {
      inTrackList_ = false;
    }
    // Lowered last, because the branches above compare the depth of the element that is closing.
    --depth_;
    return step;
  }

 private:
  XmlStep Capture(Field field) {
    field_ = field;
    fieldDepth_ = depth_;
    text_.clear();
    return XmlStep::Continue;
  }

  void TakeField() {
    std::string text(platform::TrimControlAndSpace(text_));
    switch (field_) {
      case Field::ListTitle:
        if (!text.empty()) list_.name = std::move(text);
        break;
      case Field::Location:
        entry_.location = std::move(text);
        break;
      case Field::Title:
        if (!text.empty()) entry_.title = std::move(text);
        break;
      case Field::Duration:
        entry_.duration = ParseMillisecondsText(text);
        break;
      case Field::None:
        break;
    }
    field_ = Field::None;
  }

  XmlStep Fail(ReadError error) {
    // line_ is where the latest element started, so a text that grows too long is reported at that
    // line, not where it passed the bound.
    failure_ = ReadFailure{error, line_, 0};
    return XmlStep::Stop;
  }

  ParsedPlaylist list_;
  RawEntry entry_;
  std::optional<ReadFailure> failure_;
  std::size_t depth_ = 0;
  std::size_t line_ = 0;
  bool inTrackList_ = false;
  bool inTrack_ = false;
  Field field_ = Field::None;
  std::size_t fieldDepth_ = 0;
  std::string text_;
};

}  // namespace

ParseResult ParseXspf(std::string_view bytes) { return XspfParser().Parse(bytes); }

}  // namespace decklist::core::desktop
