/*
 * Builds the changed Ogg file in a temporary file and puts it in the original's place as the last
 * step. The copy has three parts in file order: the bytes in front of the second page, the pages
 * handed in, and the rest of the original. That rest is copied as it is when the page numbers
 * stay, and page by page when they shift.
 */
#include "OggRebuild.h"

#include <vector>

#include "OggPage.h"
#include "ByteSource.h"
#include "Bytes.h"
#include "platform/AnsiFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileReplacement.h"

namespace trackmeta::ogg {
namespace {

constexpr size_t kCopyCacheSize = 64 * 1024;

// Copies the pages from `pos` to the end, renumbering those of `serial`.
bool CopyRenumbered(platform::AnsiFile& original, int64_t pos, uint32_t serial, int64_t shift,
                    platform::AnsiFile& out) {
  FileByteSource source(original, kCopyCacheSize);
  std::vector<uint8_t> body;
  while (pos < source.Size()) {
    OggPageHeader header = ReadPageHeader(source, pos);
    const int64_t bodyPos = pos + static_cast<int64_t>(header.Size());
    // Each page must begin right where the one before ended; stray bytes or a cut last page make
    // the copy fail.
    if (!header.HasCapturePattern() || source.Size() - bodyPos < header.BodySize()) return false;
    body.resize(static_cast<size_t>(header.BodySize()));
    if (!source.ReadExactAt(bodyPos, body)) return false;
    // Pages of other streams in the same file go out unchanged, with their old numbers and
    // checksums.
    if (header.Serial() == serial) {
      // Added in 64 bits and then cut to 32, so a negative shift works too: 7 with a shift of -1
      // becomes 6.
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

bool RebuildFile(std::string_view ansiPath, int64_t secondPagePos, const std::vector<std::vector<uint8_t>>& pages,
                 int64_t oldPagesEnd, uint32_t serial, int64_t sequenceShift) {
  if (!platform::FileExists(ansiPath) || !platform::SetFileAttributes(ansiPath, platform::kFileAttributeNormal))
    return false;
  auto replacement = platform::FileReplacement::Begin(ansiPath);
  if (!replacement) return false;
  auto original = platform::AnsiFile::Open(ansiPath, platform::OpenMode::Read);
  if (!original) return false;
  platform::AnsiFile& out = replacement->Temporary();
  if (!platform::CopyFileBytes(*original, 0, secondPagePos, out)) return false;
  for (const std::vector<uint8_t>& page : pages)
    if (!out.Write(page.data(), page.size())) return false;
  const bool rest = sequenceShift == 0 ? platform::CopyFileBytes(*original, oldPagesEnd, platform::kCopyToEnd, out)
                                       : CopyRenumbered(*original, oldPagesEnd, serial, sequenceShift, out);
  // Commit is not reached unless all three parts were written.
  return rest && replacement->Commit();
}

}  // namespace trackmeta::ogg
