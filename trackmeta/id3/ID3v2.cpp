#include "id3/ID3v2.h"

#include <exception>

#include "id3/ID3Trim.h"
#include "id3/ID3v2FrameScan.h"
#include "id3/ID3v2Text.h"
#include "id3/ID3v2Writer.h"

namespace trackmeta {

TID3v2::TID3v2() { ResetData(); }

void TID3v2::ResetData() {
  exists_ = false;
  versionID_ = 0;
  size_ = 0;
  track_ = 0;
  for (std::string* text : {&title_, &artist_, &album_, &trackString_, &year_, &genre_, &comment_,
                            &composer_, &encoder_, &copyright_, &language_, &link_,
                            &originalArtist_}) {
    text->clear();
  }
  read_ = Editable();
}

bool TID3v2::ReadFromFile(std::string_view fileName) {
  auto file = platform::AnsiFile::Open(fileName, platform::OpenMode::Read);
  if (!file) {
    ResetData();
    return false;
  }
  return ReadFromFile(*file);
}

bool TID3v2::ReadFromFile(platform::AnsiFile& file) {
  ResetData();
  try {
    const auto area = id3::ReadID3v2TagArea(file, id3::UnknownFrames::Skip);
    if (!area) return false;
    if (!area->HasTag()) return true;
    exists_ = true;
    versionID_ = id3::MajorVersion(area->header);
    size_ = static_cast<int32_t>(area->tagSize);
    TakeFields(area->known);
    read_ = Editable();
    return true;
  } catch (const std::exception&) {
    ResetData();
    return false;
  }
}

bool TID3v2::SaveToFile(std::string_view fileName) const {
  try {
    // The file's own tag is read again for the frames this class does not
    // know, so that they survive the rewrite.
    const auto existing = id3::ReadID3v2TagArea(fileName, id3::UnknownFrames::Collect);
    if (!existing) return false;
    return id3::WriteID3v2Tag(fileName, *existing, FrameData());
  } catch (const std::exception&) {
    return false;
  }
}

void TID3v2::TakeFields(const id3::KnownFrameData& frames) {
  using namespace id3;
  auto text = [&frames](KnownFrame frame) { return DecodeFrameText(frames[frame]); };
  title_ = text(kTitleFrame);
  if (title_.empty()) title_ = text(kContentGroupFrame);
  artist_ = text(kArtistFrame);
  album_ = text(kAlbumFrame);
  if (album_.empty()) album_ = text(kOriginalAlbumFrame);
  trackString_ = text(kTrackFrame);
  track_ = ParseTrackNumber(trackString_);
  year_ = text(kYearFrame);
  if (year_.empty()) year_ = text(kRecordingTimeFrame).substr(0, 4);
  genre_ = text(kGenreFrame);
  // "(13)Pop" and "(13)" name the genre by number too; only the name is kept.
  if (const size_t paren = genre_.rfind(')'); paren != std::string::npos) genre_.erase(0, paren + 1);
  comment_ = DecodeCommentText(frames[kCommentFrame]);
  composer_ = text(kComposerFrame);
  encoder_ = text(kEncoderFrame);
  copyright_ = text(kCopyrightFrame);
  language_ = text(kLanguageFrame);
  link_ = DecodeLinkText(frames[kLinkFrame]);
  originalArtist_ = text(kOriginalArtistFrame);
}

id3::KnownFrameData TID3v2::FrameData() const {
  using namespace id3;
  KnownFrameData frames;
  frames[kTitleFrame] = title_;
  frames[kArtistFrame] = artist_;
  frames[kAlbumFrame] = album_;
  if (track_ != 0) frames[kTrackFrame] = std::to_string(track_);
  frames[kYearFrame] = year_;
  frames[kGenreFrame] = genre_;
  if (!comment_.empty()) frames[kCommentFrame] = std::string("eng\0", 4) + comment_;
  frames[kComposerFrame] = composer_;
  frames[kEncoderFrame] = encoder_;
  frames[kCopyrightFrame] = copyright_;
  frames[kLanguageFrame] = language_;
  if (!link_.empty()) frames[kLinkFrame] = std::string(1, '\0') + link_;
  frames[kOriginalArtistFrame] = originalArtist_;
  return frames;
}

void TID3v2::SetTitle(std::string_view value) { title_ = id3::TrimPadding(value); }
void TID3v2::SetArtist(std::string_view value) { artist_ = id3::TrimPadding(value); }
void TID3v2::SetAlbum(std::string_view value) { album_ = id3::TrimPadding(value); }
void TID3v2::SetYear(std::string_view value) { year_ = id3::TrimPadding(value); }
void TID3v2::SetGenre(std::string_view value) { genre_ = id3::TrimPadding(value); }
void TID3v2::SetComment(std::string_view value) { comment_ = id3::TrimPadding(value); }

}  // namespace trackmeta
