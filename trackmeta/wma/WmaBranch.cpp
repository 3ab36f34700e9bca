// SPDX-License-Identifier: GPL-3.0-or-later
// The tag library's branch for ".WMA": tags, bit rate, size and duration
// through the media-format runtime, sample rate and channels from the ASF
// header itself.
#include "WmaBranch.h"

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/AnsiText.h"
#include "WMAReader.h"
#include "WmaStreamInfo.h"

namespace trackmeta {
namespace {

class WmaBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo& info, ReadIdentity& identity) override;
  bool Save(TStreamInfo& info, const OpenedTagFields& opened) override;
  std::optional<SaveFailure> LastSaveFailure() const override { return lastSaveFailure_; }

 private:
  TWMATagEditor editor_;
  std::optional<SaveFailure> lastSaveFailure_;
  std::u16string widePath_;  // the path opened, kept for its buffer
};

// The record's ANSI texts and the attribute texts they are read from and
// written to. The comment stays UTF-16 both ways.
struct TextField {
  std::string TStreamInfo::*record;
  std::string OpenedTagFields::*opened;
  std::u16string TTagsData::*tags;
  void (TWMATagEditor::*set)(std::u16string_view);
};
static constexpr std::array<TextField, 6> kTextFields{{
    {&TStreamInfo::Title, &OpenedTagFields::Title, &TTagsData::Title, &TWMATagEditor::SetTitle},
    {&TStreamInfo::Artist, &OpenedTagFields::Artist, &TTagsData::Author, &TWMATagEditor::SetAuthor},
    {&TStreamInfo::Album, &OpenedTagFields::Album, &TTagsData::AlbumTitle, &TWMATagEditor::SetAlbumTitle},
    {&TStreamInfo::Year, &OpenedTagFields::Year, &TTagsData::Year, &TWMATagEditor::SetYear},
    {&TStreamInfo::Genre, &OpenedTagFields::Genre, &TTagsData::Genre, &TWMATagEditor::SetGenre},
    // Written back as text, unchanged: WMA keeps the track number as a string.
    {&TStreamInfo::Track, &OpenedTagFields::Track, &TTagsData::TrackNumber, &TWMATagEditor::SetTrackNumber},
}};

bool WmaBranch::Open(TStreamInfo& info, ReadIdentity& identity) {
  // A path that is not valid ANSI text names no file; a file the runtime
  // cannot read is not taken for a WMA file without tags.
  if (!platform::AssignAnsiToUtf16(widePath_, info.FileName) || !editor_.ReadTags(widePath_)) return false;

  const TTagsData& tags = editor_.Tags();
  info.FileSize = static_cast<int32_t>(tags.FileSize);
  info.BitRate = static_cast<int32_t>(tags.BitRate / 1000);
  info.Duration = tags.Duration;
  for (const TextField& field : kTextFields) platform::AssignUtf16ToAnsiLossy(info.*field.record, tags.*field.tags);
  info.Comment = tags.Description;

  // The runtime's one open and header read serve the stream properties and
  // the file's identity too, when it hands them over.
  if (const WmaFileAsRead* read = editor_.FileAsRead()) {
    identity = read->identity;
    ReadWmaStreamInfo(read->header, read->identity.size, info.FileName, info.SampleRate, info.Channels);
  } else {
    ReadWmaStreamInfo(info.FileName, info.SampleRate, info.Channels, &identity);
  }
  return true;
}

// The runtime refuses a text too long for its field with E_INVALIDARG (the
// tag library only sets strings); for any other failure the errno of the
// failed call names the cause, or else the runtime's code does.
SaveFailure FailureOfWrite(wmvcore::HRESULT result, int systemError) {
  if (result == wmvcore::E_INVALIDARG) return {SaveCause::TooLong, 0};
  if (systemError != 0) return SaveFailureOfErrno(systemError);
  if (result == wmvcore::E_ACCESSDENIED) return {SaveCause::ReadOnly, 0};
  if (result == wmvcore::E_FILE_NOT_FOUND) return {SaveCause::Gone, 0};
  return {};
}

bool WmaBranch::Save(TStreamInfo& info, const OpenedTagFields& opened) {
  // Only the fields changed since the open: the others keep the attribute
  // text read, which the ANSI record may not be able to hold.
  for (const TextField& field : kTextFields)
    if (info.*field.record != opened.*field.opened)
      (editor_.*field.set)(platform::AnsiToUtf16Lossy(info.*field.record));
  if (info.Comment != opened.Comment) editor_.SetDescription(info.Comment);

  const std::optional<std::u16string> path = platform::AnsiToUtf16(info.FileName);
  // The outcome of the write is the outcome of the save.
  lastSaveFailure_.reset();
  if (!path || !editor_.WriteTags(*path)) {
    lastSaveFailure_ = FailureOfWrite(editor_.LastWriteResult(), errno);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<FormatBranch> MakeWmaBranch() { return std::make_unique<WmaBranch>(); }

}  // namespace trackmeta
