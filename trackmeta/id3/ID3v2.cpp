// SPDX-License-Identifier: GPL-3.0-or-later
#include "ID3v2.h"

#include <array>
#include <exception>
#include <initializer_list>

#include "platform/AsciiText.h"
#include "ID3v2FrameScan.h"
#include "ID3v2Text.h"
#include "ID3v2Writer.h"

namespace trackmeta {

TID3v2::TID3v2() { ResetData(); }

// Every read starts here, and a failed one ends here, so no value from an earlier file can outlive
// it. The baseline is renewed last, once the fields are empty; edits made without a successful
// read are then measured against empty fields.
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
  RememberAsRead();
}

// Keeps the values as they stood before the first edit; FramesToWrite finds the changed fields by
// comparing with them. Further calls must return early: with title "A" set to "B" and then "C", a
// second copy would record "B" as the value read.
void TID3v2::KeepRead() {
  if (readKept_) return;
  readKept_ = true;
  read_.title = title_;
  read_.artist = artist_;
  read_.album = album_;
  read_.year = year_;
  read_.genre = genre_;
  read_.comment = comment_;
  read_.track = track_;
}

bool TID3v2::ReadFromFile(std::string_view fileName) {
  return ReadFileThroughSource(*this, fileName, id3::kTagReadCacheSize);
}

// False means that the tag area could not be read or that decoding threw. Input without a tag
// gives true, with exists_ still false from the reset.
bool TID3v2::ReadFromSource(ByteSource& source) {
  ResetData();
  try {
    const auto area = id3::ReadID3v2TagArea(source, id3::UnknownFrames::Skip);
    if (!area) return false;
    if (!area->HasTag()) return true;
    exists_ = true;
    versionID_ = id3::MajorVersion(area->header);
    size_ = static_cast<int32_t>(area->tagSize);
    TakeFields(area->known);
    RememberAsRead();
    return true;
  } catch (const std::exception&) {
    // The exception may come when only some fields are filled; a false result must not leave a
    // half-read tag behind.
    ResetData();
    return false;
  }
}

bool TID3v2::SaveToFile(std::string_view fileName, std::string_view newEndTag) const {
  try {
    // The file's own tag is read again for its frames, so that those not
    // changed survive the rewrite as they are.
    const auto existing = id3::ReadID3v2TagArea(fileName, id3::UnknownFrames::Collect);
    // Without the stored frames a rewrite would lose them, so nothing is written.
    if (!existing) return false;
    return id3::WriteID3v2Tag(fileName, *existing, FramesToWrite(existing->carried), newEndTag);
  } catch (const std::exception&) {
    return false;
  }
}

void TID3v2::TakeFields(const id3::KnownFrameData& frames) {
  using namespace id3;
  auto text = [&frames](KnownFrame frame) { return DecodeFrameText(frames[frame]); };
  // Decoded into the fields, which keep their buffers from one read to the
  // next.
  auto assign = [&frames](KnownFrame frame, std::string& field) { AssignFrameText(frames[frame], field); };
  assign(kTitleFrame, title_);
  if (title_.empty()) assign(kContentGroupFrame, title_);
  assign(kArtistFrame, artist_);
  assign(kAlbumFrame, album_);
  if (album_.empty()) assign(kOriginalAlbumFrame, album_);
  assign(kTrackFrame, trackString_);
  track_ = ParseTrackNumber(trackString_);
  assign(kYearFrame, year_);
  // A recording time starts with its year: "2004-05-17" gives "2004". An empty text stays empty,
  // as substr from 0 does not throw.
  if (year_.empty()) year_ = text(kRecordingTimeFrame).substr(0, 4);
  assign(kGenreFrame, genre_);
  // "(13)Pop" and "(13)" name the genre by number too; only the name is kept.
  if (const size_t paren = genre_.rfind(')'); paren != std::string::npos) genre_.erase(0, paren + 1);
  // Most tags have neither a comment nor a link: those fields are emptied
  // without a text made for them.
  auto decodeInto = [&frames](KnownFrame frame, std::string& field, std::string (*decode)(std::string_view)) {
    if (frames[frame].empty()) {
      field.clear();
    } else {
      field = decode(frames[frame]);
    }
  };
  decodeInto(kCommentFrame, comment_, DecodeCommentText);
  assign(kComposerFrame, composer_);
  assign(kEncoderFrame, encoder_);
  assign(kCopyrightFrame, copyright_);
  assign(kLanguageFrame, language_);
  decodeInto(kLinkFrame, link_, DecodeLinkText);
  assign(kOriginalArtistFrame, originalArtist_);
}

// Builds the new tag's frame list: first a frame for each changed field that is not empty, then
// the stored frames that no edit replaced, in their old order. With nothing changed, the result is
// the stored frames alone.
std::vector<id3::Frame23> TID3v2::FramesToWrite(const std::vector<id3::CarriedFrame>& stored) const {
  using namespace id3;
  std::vector<Frame23> frames;
  std::array<bool, kKnownFrameCount> replaced{};
  // A changed field drops the frames it was read from and, unless emptied,
  // comes back as a new frame of its 2.3 identifier.
  auto edit = [&](bool changed, std::initializer_list<KnownFrame> readFrom, KnownFrame frame, std::string data) {
    if (!changed) return;
    for (KnownFrame k : readFrom) replaced[k] = true;
    // The zero byte in front is the encoding byte that opens an ID3v2 text frame. An emptied field
    // adds nothing, so its old frame simply disappears.
    if (!data.empty()) frames.push_back({std::string(kKnownFrames[frame].v23), 0, 0, '\0' + data});
  };
  const EditableFields now = Editable();
  const EditableFields read = Read();
  edit(now.title != read.title, {kTitleFrame}, kTitleFrame, title_);
  edit(now.artist != read.artist, {kArtistFrame}, kArtistFrame, artist_);
  edit(now.album != read.album, {kAlbumFrame}, kAlbumFrame, album_);
  // The numbers are compared, not trackString_, so an unchanged number leaves the stored frame's
  // own text alone. Track 0 removes the frame.
  edit(now.track != read.track, {kTrackFrame}, kTrackFrame, track_ != 0 ? std::to_string(track_) : "");
  // The year may have come from either frame, so both go. A recording time left behind would bring
  // the old year back after the field was emptied.
  edit(now.year != read.year, {kYearFrame, kRecordingTimeFrame}, kYearFrame, year_);
  edit(now.genre != read.genre, {kGenreFrame}, kGenreFrame, genre_);
  // The length 4 is given because the literal would otherwise end at its zero byte. That zero
  // closes an empty description after the language code: comment "Hi" is stored as 0, "eng", 0,
  // "Hi", seven bytes.
  edit(now.comment != read.comment, {kCommentFrame}, kCommentFrame,
       comment_.empty() ? "" : std::string("eng\0", 4) + comment_);

  // Of several comments only the one read (the last) is the field's.
  size_t fieldComment = stored.size();
  // The last match wins: with comments at 2 and 5, only 5 can be dropped. With none, the index
  // stays at stored.size(), which matches no frame.
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i].known == kCommentFrame) fieldComment = i;
  for (size_t i = 0; i < stored.size(); ++i) {
    const auto& known = stored[i].known;
    // Frames without a known identifier are never dropped; `known` is tested first because only
    // then may it index `replaced`.
    const bool dropped = known && replaced[*known] && (*known != kCommentFrame || i == fieldComment);
    if (!dropped) frames.push_back(stored[i].frame);
  }
  return frames;
}

void TID3v2::SetText(std::string& field, std::string_view value) {
  // Must come before the assignment, or the new value would be kept as the one read and the edit
  // would not be saved.
  KeepRead();
  field = platform::TrimControlAndSpace(value);
}

void TID3v2::SetTitle(std::string_view value) { SetText(title_, value); }
void TID3v2::SetArtist(std::string_view value) { SetText(artist_, value); }
void TID3v2::SetAlbum(std::string_view value) { SetText(album_, value); }
void TID3v2::SetYear(std::string_view value) { SetText(year_, value); }
void TID3v2::SetGenre(std::string_view value) { SetText(genre_, value); }
void TID3v2::SetComment(std::string_view value) { SetText(comment_, value); }

}  // namespace trackmeta
