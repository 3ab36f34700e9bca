// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comment writer: an Ogg Vorbis file rewritten with new comments, its
// header pages laid out anew, through a temporary file beside it.
#include <cstdint>
#include <optional>
#include <vector>

#include "ByteSource.h"
#include "OggTags.h"
#include "platform/AnsiFile.h"

namespace trackmeta::ogg {

// The header pages a save writes in place of the file's, and where.
struct RewrittenHeader {
  int64_t SecondPagePos = 0;  // the new pages start here
  int64_t OldPagesEnd = 0;    // the old header pages end here; audio follows
  std::vector<std::vector<uint8_t>> Pages;
  uint32_t Serial = 0;
  // Pages the header gained (or lost, when negative): every later page of
  // the stream is renumbered by this.
  int64_t SequenceShift = 0;
};

// Reads the comment and setup packets, however many pages they span, and
// builds the header pages for `tags` over the comments stored (see
// BuildCommentPacket). nullopt when the source is not an Ogg Vorbis stream
// with a comment header, its header pages cannot be read whole or laid out
// anew, or stored bytes cannot be read back.
std::optional<RewrittenHeader> RewriteHeader(ByteSource& source, const TOggTags& tags);

// Replaces the file the caller has open by: its bytes in front of the
// second page, the header pages RewriteHeader builds from it, and its later
// pages. Everything is read from that one open file, and the replacement
// (platform::FileReplacement) goes where the open found it, so the file's
// path is neither resolved nor opened again. Its attributes are cleared
// first (a read-only file loses that attribute). False, with the file's
// content untouched and no temporary file left, when RewriteHeader refuses,
// a read or write fails, a later part is not a sequence of whole pages
// while pages are to be renumbered, or the file changed since it was opened.
bool SaveComments(platform::AnsiFile& file, const TOggTags& tags);

}  // namespace trackmeta::ogg
