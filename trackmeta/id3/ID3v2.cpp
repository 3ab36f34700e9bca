#include "id3/ID3v2.h"

#include "id3/ID3Trim.h"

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
}

// Reading and writing land in the next commit; until then no tag is found.
bool TID3v2::ReadFromFile(std::string_view) {
  ResetData();
  return false;
}
bool TID3v2::SaveToFile(std::string_view) const { return false; }

void TID3v2::SetTitle(std::string_view value) { title_ = id3::TrimPadding(value); }
void TID3v2::SetArtist(std::string_view value) { artist_ = id3::TrimPadding(value); }
void TID3v2::SetAlbum(std::string_view value) { album_ = id3::TrimPadding(value); }
void TID3v2::SetYear(std::string_view value) { year_ = id3::TrimPadding(value); }
void TID3v2::SetGenre(std::string_view value) { genre_ = id3::TrimPadding(value); }
void TID3v2::SetComment(std::string_view value) { comment_ = id3::TrimPadding(value); }

}  // namespace trackmeta
