// SPDX-License-Identifier: GPL-3.0-or-later
// The tag library's branch for ".MP1", ".MP2" and ".MP3": maps TMPEGaudio
// and its two tag objects onto the current-track record and back.
#include "MpegBranch.h"

#include <type_traits>

#include "Conversions.h"
#include "MPEGaudio.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"

namespace trackmeta {
namespace {

class MpegBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo& info, ReadIdentity& identity) override;
  bool Save(TStreamInfo& info, const OpenedTagFields& opened) override;

 private:
  TMPEGaudio audio_;
  ReadBuffers buffers_;  // kept from one open to the next
};

template <typename Tag>
void CopyCommonTagFields(const Tag& tag, TStreamInfo& info) {
  info.Title = tag.Title();
  info.Artist = tag.Artist();
  info.Album = tag.Album();
  info.Year = tag.Year();
  info.Genre = tag.Genre();
  AssignTrackText(tag.Track(), info.Track);
  info.Comment = platform::AnsiToUtf16Lossy(tag.Comment());
}

// Sets in `tag` the fields the caller changed since the open; true when
// there was any.
template <typename Tag, typename TrackType>
bool CopyChanges(const TStreamInfo& info, const OpenedTagFields& opened, int32_t track, Tag& tag) {
  bool changed = false;
  auto copy = [&changed](const auto& now, const auto& then, auto&& set) {
    if (now == then) return;
    set(now);
    changed = true;
  };
  copy(info.Title, opened.Title, [&](const std::string& v) { tag.SetTitle(v); });
  copy(info.Artist, opened.Artist, [&](const std::string& v) { tag.SetArtist(v); });
  copy(info.Album, opened.Album, [&](const std::string& v) { tag.SetAlbum(v); });
  copy(info.Year, opened.Year, [&](const std::string& v) { tag.SetYear(v); });
  copy(info.Track, opened.Track, [&](const std::string&) { tag.SetTrack(static_cast<TrackType>(track)); });
  copy(info.Comment, opened.Comment,
       [&](const std::u16string& v) { tag.SetComment(platform::Utf16ToAnsiLossy(v)); });
  if constexpr (std::is_same_v<Tag, TID3v1>) {
    copy(info.GenreIndex, opened.GenreIndex, [&](uint8_t v) { tag.SetGenreID(v); });
  } else {
    copy(info.Genre, opened.Genre, [&](const std::string& v) { tag.SetGenre(v); });
  }
  return changed;
}

// ID3v1.1 keeps the track number in one byte; 0 there means none.
bool FitsID3v1Track(int32_t track) { return track >= 0 && track <= 255; }

// True when the ID3v1 tag, as set, holds less than the caller gave for a
// changed field, or less of its comment than it holds now. (The year is not
// looked at: ID3v2.3 keeps four characters of it as well.)
bool ID3v1CutsSome(const TStreamInfo& info, const OpenedTagFields& opened, int32_t track, const TID3v1& v1) {
  auto cut = [](const auto& now, const auto& then, std::string_view held, std::string_view given) {
    return now != then && held != platform::TrimTrailingControlAndSpace(given);
  };
  return cut(info.Title, opened.Title, v1.Title(), info.Title) ||
         cut(info.Artist, opened.Artist, v1.Artist(), info.Artist) ||
         cut(info.Album, opened.Album, v1.Album(), info.Album) ||
         cut(info.Comment, opened.Comment, v1.Comment(), platform::Utf16ToAnsiLossy(info.Comment)) ||
         (info.Track != opened.Track && !FitsID3v1Track(track)) || v1.SavedComment() != v1.Comment();
}

bool MpegBranch::Open(TStreamInfo& info, ReadIdentity& identity) {
  // No export gives the vendor string: it is not searched for.
  audio_.ReadFromFile(info.FileName, &identity, VendorSearch::No, &buffers_);
  const TMPEGaudio::Summary stream = audio_.Summarise();
  if (!stream.valid) return false;
  info.FileSize = audio_.FileLength();
  info.SampleRate = stream.sampleRate;
  info.BitRate = stream.bitRate;
  info.Duration = MillisecondsFromSeconds(stream.duration);
  if (audio_.ID3v1().Exists()) {
    CopyCommonTagFields(audio_.ID3v1(), info);
    info.GenreIndex = audio_.ID3v1().GenreID();
  } else if (audio_.ID3v2().Exists()) {
    CopyCommonTagFields(audio_.ID3v2(), info);
  }
  info.Channels = audio_.Frame().ModeID == mpeg::kModeMono ? 1 : 2;
  return true;
}

bool MpegBranch::Save(TStreamInfo& info, const OpenedTagFields& opened) {
  if (!audio_.Valid()) return false;
  // Throws the conversion error before anything is written.
  const int32_t track = TrackNumber(info.Track);
  TID3v1& v1 = audio_.ID3v1();
  TID3v2& v2 = audio_.ID3v2();

  // Only what the caller changed is written: into the ID3v1 tag when there
  // is one, and into the ID3v2 tag when there is one or no tag at all
  // (a file without tags gains an ID3v2 tag, and only when something goes
  // into it). A file with an ID3v1 tag alone gains an ID3v2 tag too when
  // ID3v1 cannot hold what it is given, so that nothing typed is lost. A
  // track number ID3v1 cannot hold goes into it as none, not wrapped.
  const bool v1Changed =
      v1.Exists() && CopyChanges<TID3v1, uint8_t>(info, opened, FitsID3v1Track(track) ? track : 0, v1);
  const bool v1CutsSome = v1Changed && ID3v1CutsSome(info, opened, track, v1);
  if (v2.Exists() || !v1.Exists() || v1CutsSome) {
    CopyChanges<TID3v2, uint16_t>(info, opened, track, v2);
    // A new tag also takes the comment that a new track number leaves too
    // little room for in ID3v1.
    if (!v2.Exists() && info.Comment == opened.Comment && v1.SavedComment() != v1.Comment())
      v2.SetComment(v1.Comment());
  }
  // One rewrite of the file carries both tags, so that a failure leaves the
  // file as it was and never one tag new and the other old.
  if (v2.Modified()) {
    if (!v2.SaveToFile(info.FileName, v1Changed ? v1.TagBytes() : std::string())) return false;
    // The file now holds this tag, perhaps one it did not have at the open:
    // a later save without a new open updates it.
    v2.TakeSavedAsRead();
  } else if (v1Changed && !v1.SaveToFile(info.FileName)) {
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<FormatBranch> MakeMpegBranch() { return std::make_unique<MpegBranch>(); }

}  // namespace trackmeta
