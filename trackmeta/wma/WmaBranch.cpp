// The tag library's branch for ".WMA": tags, bit rate, size and duration
// through the media-format runtime, sample rate and channels from the ASF
// header itself.
#include <optional>
#include <string>

#include "core/FormatBranch.h"
#include "platform/AnsiText.h"
#include "wma/WMAReader.h"
#include "wma/WmaStreamInfo.h"

namespace trackmeta {
namespace {

class WmaBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo& info) override;
  bool Save(TStreamInfo& info) override;

 private:
  TWMATagEditor editor_;
};

bool WmaBranch::Open(TStreamInfo& info) {
  // A path that is not valid ANSI text names no file.
  const std::optional<std::u16string> path = platform::AnsiToUtf16(info.FileName);
  // A file the runtime cannot read is not taken for a WMA file without tags.
  if (!path || !editor_.ReadTags(*path)) return false;

  const TTagsData& tags = editor_.Tags;
  info.FileSize = static_cast<int32_t>(tags.FileSize);
  info.BitRate = static_cast<int32_t>(tags.BitRate / 1000);
  info.Duration = tags.Duration;
  info.Title = platform::Utf16ToAnsiLossy(tags.Title);
  info.Artist = platform::Utf16ToAnsiLossy(tags.Author);
  info.Album = platform::Utf16ToAnsiLossy(tags.AlbumTitle);
  info.Year = platform::Utf16ToAnsiLossy(tags.Year);
  info.Genre = platform::Utf16ToAnsiLossy(tags.Genre);
  info.Track = platform::Utf16ToAnsiLossy(tags.TrackNumber);
  info.Comment = tags.Description;

  ReadWmaStreamInfo(info.FileName, info.SampleRate, info.Channels);
  return true;
}

bool WmaBranch::Save(TStreamInfo& info) {
  TTagsData& tags = editor_.Tags;
  tags.Title = platform::AnsiToUtf16Lossy(info.Title);
  tags.Author = platform::AnsiToUtf16Lossy(info.Artist);
  tags.AlbumTitle = platform::AnsiToUtf16Lossy(info.Album);
  tags.Year = platform::AnsiToUtf16Lossy(info.Year);
  tags.Genre = platform::AnsiToUtf16Lossy(info.Genre);
  // Written as text, unchanged: WMA keeps the track number as a string.
  tags.TrackNumber = platform::AnsiToUtf16Lossy(info.Track);
  tags.Description = info.Comment;

  const std::optional<std::u16string> path = platform::AnsiToUtf16(info.FileName);
  // The outcome of the write is the outcome of the save.
  return path && editor_.WriteTags(*path);
}

}  // namespace

std::unique_ptr<FormatBranch> MakeWmaBranch() { return std::make_unique<WmaBranch>(); }

}  // namespace trackmeta
