// The tag library's branch for ".MP1", ".MP2" and ".MP3": maps TMPEGaudio
// and its two tag objects onto the current-track record and back.
#include "core/Conversions.h"
#include "core/FormatBranch.h"
#include "mpeg/MPEGaudio.h"
#include "platform/AnsiText.h"

namespace trackmeta {
namespace {

class MpegBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo& info) override;
  bool Save(TStreamInfo& info) override;

 private:
  TMPEGaudio audio_;
};

template <typename Tag>
void CopyCommonTagFields(const Tag& tag, TStreamInfo& info) {
  info.Title = tag.Title();
  info.Artist = tag.Artist();
  info.Album = tag.Album();
  info.Year = tag.Year();
  info.Genre = tag.Genre();
  info.Track = TrackText(tag.Track());
  info.Comment = platform::AnsiToUtf16Lossy(tag.Comment());
}

// With both tags the record was filled from ID3v1, whose texts may be cut
// to 30 bytes. Only what the caller changed since then goes into the ID3v2
// tag, so that its untouched (possibly longer) values stay as they are.
void CopyEditsIntoID3v2(const TStreamInfo& info, int32_t track, const TID3v1& v1, TID3v2& v2) {
  if (info.Title != v1.Title()) v2.SetTitle(info.Title);
  if (info.Artist != v1.Artist()) v2.SetArtist(info.Artist);
  if (info.Album != v1.Album()) v2.SetAlbum(info.Album);
  if (track != v1.Track()) v2.SetTrack(static_cast<uint16_t>(track));
}

bool MpegBranch::Open(TStreamInfo& info) {
  audio_.ReadFromFile(info.FileName);
  if (!audio_.Valid()) return false;
  info.FileSize = audio_.FileLength();
  info.SampleRate = audio_.SampleRate();
  info.BitRate = audio_.BitRate();
  info.Duration = MillisecondsFromSeconds(audio_.Duration());
  if (audio_.ID3v1().Exists()) {
    CopyCommonTagFields(audio_.ID3v1(), info);
    info.GenreIndex = audio_.ID3v1().GenreID();
  } else if (audio_.ID3v2().Exists()) {
    CopyCommonTagFields(audio_.ID3v2(), info);
  }
  info.Channels = audio_.ChannelMode() == mpeg::ChannelModeName(mpeg::kModeMono) ? 1 : 2;
  return true;
}

bool MpegBranch::Save(TStreamInfo& info) {
  if (!audio_.Valid()) return false;
  // Throws the conversion error before anything is written.
  const int32_t track = TrackNumber(info.Track);
  const std::string comment = platform::Utf16ToAnsiLossy(info.Comment);
  TID3v1& v1 = audio_.ID3v1();
  TID3v2& v2 = audio_.ID3v2();

  bool id3v1Saved = true;
  if (v1.Exists()) {
    if (v2.Exists()) CopyEditsIntoID3v2(info, track, v1, v2);
    v1.SetTitle(info.Title);
    v1.SetArtist(info.Artist);
    v1.SetAlbum(info.Album);
    v1.SetYear(info.Year);
    v1.SetGenreID(info.GenreIndex);
    v1.SetTrack(static_cast<uint8_t>(track));
    v1.SetComment(comment);
    id3v1Saved = v1.SaveToFile(info.FileName);
  } else {
    // An ID3v2 tag, or none yet: the record goes into the ID3v2 tag, which
    // the save below creates when the file has none.
    v2.SetTitle(info.Title);
    v2.SetArtist(info.Artist);
    v2.SetAlbum(info.Album);
    v2.SetYear(info.Year);
    v2.SetGenre(info.Genre);
    v2.SetTrack(static_cast<uint16_t>(track));
    v2.SetComment(comment);
  }
  // The ID3v2 tag is written in every case; with an ID3v1 tag alone it
  // holds what was read (nothing, for a file without one).
  const bool id3v2Saved = v2.SaveToFile(info.FileName);
  return id3v1Saved && id3v2Saved;
}

}  // namespace

std::unique_ptr<FormatBranch> MakeMpegBranch() { return std::make_unique<MpegBranch>(); }

}  // namespace trackmeta
