// SPDX-License-Identifier: GPL-3.0-or-later
// The ".OGG" open and save branches of the tag library.
#include "OggBranch.h"

#include "Conversions.h"
#include "Errors.h"
#include "OggVorbis.h"
#include "platform/AnsiPathParts.h"
#include "platform/AnsiText.h"

namespace trackmeta {
namespace {

class OggBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo& info, ReadIdentity& identity) override {
    if (!ogg_.ReadFromFile(info.FileName, &identity)) {
      // A file that cannot be opened ends the library call with the error.
      if (ogg_.FileOpenFailed()) throw CannotOpenFile(info.FileName);
      return false;
    }
    if (!ogg_.Valid()) return false;
    info.FileSize = static_cast<int32_t>(ogg_.FileSize());
    info.SampleRate = ogg_.SampleRate();
    info.BitRate = ogg_.BitRate();
    info.Channels = ogg_.Channels();
    info.Duration = MillisecondsFromSeconds(ogg_.Duration());
    info.Title = ogg_.Title();
    info.Artist = ogg_.Artist();
    info.Album = ogg_.Album();
    info.Genre = ogg_.Genre();
    info.Year = ogg_.Date();
    AssignTrackText(ogg_.Track(), info.Track);
    platform::AssignAnsiToUtf16Lossy(info.Comment, ogg_.Comment());
    if (info.Title.empty()) info.Title = platform::AnsiFileNamePart(info.FileName);
    return true;
  }

  bool Save(TStreamInfo& info, const OpenedTagFields& opened) override {
    if (!ogg_.Valid()) return false;
    // Throws EConvertError for a track text that is not a whole number,
    // before anything is changed or written.
    const auto track = static_cast<uint16_t>(TrackNumber(info.Track));
    // Only what the caller changed since the open goes into the properties;
    // the others keep what was read (a title shown as the file name, or a
    // value read through the ANSI code page, is not written back).
    if (info.Title != opened.Title) ogg_.SetTitle(info.Title);
    if (info.Artist != opened.Artist) ogg_.SetArtist(info.Artist);
    if (info.Album != opened.Album) ogg_.SetAlbum(info.Album);
    if (info.Genre != opened.Genre) ogg_.SetGenre(info.Genre);
    if (info.Year != opened.Year) ogg_.SetDate(info.Year);
    if (info.Track != opened.Track) ogg_.SetTrack(track);
    if (info.Comment != opened.Comment) ogg_.SetComment(platform::Utf16ToAnsiLossy(info.Comment));
    if (!ogg_.SaveTag(info.FileName)) {
      // As when it was read: a file that cannot be opened is an error.
      if (ogg_.FileOpenFailed()) throw CannotOpenFile(info.FileName);
      return false;
    }
    return true;
  }

 private:
  TOggVorbis ogg_;
};

}  // namespace

std::unique_ptr<FormatBranch> MakeOggBranch() { return std::make_unique<OggBranch>(); }

}  // namespace trackmeta
