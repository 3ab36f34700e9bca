// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggSave.h"

#include "CommentPacket.h"
#include "OggFileInfo.h"
#include "OggHeaderPages.h"
#include "OggPageHeader.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileReplacement.h"

namespace trackmeta::ogg {
namespace {

// Replaces the comments of an open file by writing a complete new one and swapping it in.
// SaveComments has RewriteHeader build the new header pages in memory first, so a file that cannot
// be handled is refused before anything is written. The temporary file then receives the bytes in
// front of the second page, the new pages and the old remainder, in that order. CopyRenumbered
// handles the remainder only when the number of header pages changed.
constexpr size_t kCopyCacheSize = 64 * 1024;

// Copies the pages from `pos` to the end, renumbering those of `serial`.
bool CopyRenumbered(platform::AnsiFile& original, int64_t pos, uint32_t serial, int64_t shift,
                    platform::AnsiFile& out) {
  FileByteSource source(original, kCopyCacheSize);
  std::vector<uint8_t> body;
  while (pos < source.Size()) {
    OggPageHeader header = ReadPageHeader(source, pos);
    const int64_t bodyPos = pos + static_cast<int64_t>(header.Size());
    if (!header.HasCapturePattern() || source.Size() - bodyPos < header.BodySize()) return false;
    body.resize(static_cast<size_t>(header.BodySize()));
    if (!source.ReadExactAt(bodyPos, body)) return false;
    // Pages of other streams go out with the bytes they came with, checksum included.
    if (header.Serial() == serial) {
      // The sum is formed in 64 bits and cut to 32, so a negative shift works: page 10 with a
      // shift of -2 becomes 8.
      header.SetSequence(static_cast<uint32_t>(header.Sequence() + shift));
      SetPageChecksum(header, {body});
    }
    const auto written = header.Written();
    if (!out.Write(written.data(), written.size()) || !out.Write(body.data(), body.size())) return false;
    pos = bodyPos + static_cast<int64_t>(body.size());
  }
  return !source.LastReadFailed();
}

}  // namespace

std::optional<RewrittenHeader> RewriteHeader(ByteSource& source, const TOggTags& tags) {
  TOggFileInfo info;
  if (!ReadUpToSecondPage(source, info)) return std::nullopt;
  const std::optional<HeaderPackets> headers = ReadHeaderPackets(source, info.SecondPagePos);
  if (!headers) return std::nullopt;
  // The comments as the whole packet holds them, however many pages it
  // spans; the new ones are built over that.
  MemoryByteSource packet(headers->Comment);
  // Filled from the joined packet, so its offsets count from the start of that packet, while those
  // in `info` are file offsets. The two must not be mixed.
  TOggFileInfo stored;
  // The bound on TagEndPos keeps the start of the range copied below inside the packet.
  if (!ReadCommentPacket(packet, stored) || stored.TagEndPos > packet.Size()) return std::nullopt;
  std::optional<std::vector<uint8_t>> comment = BuildCommentPacket(stored, tags, packet);
  if (!comment) return std::nullopt;
  // The framing bit, and whatever else followed the comments.
  comment->insert(comment->end(), headers->Comment.begin() + stored.TagEndPos, headers->Comment.end());

  RewrittenHeader header;
  header.SecondPagePos = info.SecondPagePos;
  header.OldPagesEnd = headers->PagesEnd;
  header.Pages = LayOutHeaderPages(*comment, headers->Setup, headers->Serial, headers->FirstSequence);
  header.Serial = headers->Serial;
  // Signed on purpose of the range: 2 new pages in place of 3 give -1.
  header.SequenceShift = static_cast<int64_t>(header.Pages.size()) - headers->PageCount;
  return header;
}

bool SaveComments(platform::AnsiFile& file, const TOggTags& tags) {
  // What the file is now: the replacement is refused if it is not that
  // file, unchanged, when the new one takes its place.
  const std::optional<platform::FileIdentity> asRead = platform::IdentifyFile(file);
  if (!asRead) return false;
  FileByteSource source(file, kReadCacheSize);
  const std::optional<RewrittenHeader> header = RewriteHeader(source, tags);
  if (!header) return false;

  // Done only once the new header exists, so a refusal by RewriteHeader leaves the attributes
  // alone.
  if (!platform::SetFileAttributes(file, platform::kFileAttributeNormal)) return false;
  auto replacement = platform::FileReplacement::Begin(file, *asRead);
  if (!replacement) return false;
  platform::AnsiFile& out = replacement->Temporary();
  if (!platform::CopyFileBytes(file, 0, header->SecondPagePos, out)) return false;
  for (const std::vector<uint8_t>& page : header->Pages)
    if (!out.Write(page.data(), page.size())) return false;
  const bool rest = header->SequenceShift == 0
                        ? platform::CopyFileBytes(file, header->OldPagesEnd, platform::kCopyToEnd, out)
                        : CopyRenumbered(file, header->OldPagesEnd, header->Serial, header->SequenceShift, out);
  // Commit runs only after every part was written; each earlier return leaves without it, and the
  // original keeps its content.
  return rest && replacement->Commit();
}

}  // namespace trackmeta::ogg
