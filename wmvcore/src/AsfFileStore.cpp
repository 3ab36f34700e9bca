// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsfFileStore.h"

#include "AsfLayout.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"

#include <taglib/tbytevectorstream.h>

namespace wmvcore {
namespace {

// Whatever TagLib wrote must be a header followed by the original's data,
// whole.
bool CopyIsWhole(platform::AnsiFile& copy, const AsfLayout& original, AsfLayout& written) {
  const std::optional<AsfLayout> layout = ReadAsfLayout(copy);
  if (!layout || layout->fileSize - layout->headerSize != original.fileSize - original.headerSize) return false;
  written = *layout;
  return true;
}

}  // namespace

HRESULT ReadAsfFile(std::u16string_view path, AsfFileState& state, AsfHeaderValues& scratch) {
  state.attributes.Clear();
  state.headerLength = 0;
  if (!platform::AssignUtf16ToAnsi(state.ansiPath, path)) return E_FILE_NOT_FOUND;
  auto source = platform::AnsiFile::Open(state.ansiPath, platform::OpenMode::Read);
  const std::optional<platform::FileIdentity> identity = source ? source->IdentityAtOpen() : std::nullopt;
  if (!identity) return E_FILE_NOT_FOUND;
  state.identity = *identity;
  // The header objects are read here directly (which also finds them all
  // inside the file); TagLib reads what they cannot give.
  FileAsfInput input(*source);
  if (ReadAsfHeaderValues(input, scratch)) {
    state.headerLength = scratch.headerLength;
    state.attributes.Assign(scratch);
    return S_OK;
  }
  // A header larger than the file would be cut by any save.
  if (!ReadAsfLayout(*source)) return E_INVALID_DATA;
  const std::optional<std::filesystem::path> nativePath = platform::ResolveAnsiPath(state.ansiPath);
  if (!nativePath) return E_FILE_NOT_FOUND;
  TagLib::ASF::File file(nativePath->c_str());
  if (!file.isOpen()) return E_FILE_NOT_FOUND;
  if (!file.isValid() || file.tag() == nullptr) return E_INVALID_DATA;
  state.attributes = AttributeList::FromFile(file);
  return S_OK;
}

HRESULT WriteAsfFile(const AsfFileState& state) {
  const uint32_t attributes = platform::GetFileAttributes(state.ansiPath);
  if (attributes == platform::kInvalidFileAttributes) return E_FILE_NOT_FOUND;
  if ((attributes & platform::kFileAttributeReadOnly) != 0) return E_ACCESSDENIED;

  auto replacement = platform::FileReplacement::Begin(state.ansiPath);
  if (!replacement) return E_ACCESSDENIED;
  if (replacement->TargetIdentity() != state.identity) return E_FAIL;
  auto original = platform::AnsiFile::Open(state.ansiPath, platform::OpenMode::Read);
  const std::optional<AsfLayout> originalLayout = original ? ReadAsfLayout(*original) : std::nullopt;
  // Far beyond any track; a TagLib buffer cannot hold more.
  constexpr int64_t kLargestEditable = int64_t{1} << 31;
  if (!originalLayout || originalLayout->fileSize > kLargestEditable) return E_FAIL;
  // TagLib edits a copy in memory: it reports no failed write, so the one
  // write to the device is ours, and checked.
  TagLib::ByteVector content(static_cast<unsigned int>(originalLayout->fileSize), '\0');
  if (!original->Seek(0) || !original->ReadExact(content.data(), content.size())) return E_FAIL;
  TagLib::ByteVectorStream stream(content);
  bool saved = false;
  {
    TagLib::ASF::File file(&stream);
    if (file.isValid() && !file.readOnly() && file.tag() != nullptr) {
      state.attributes.ApplyTo(*file.tag());
      saved = file.save();
    }
  }
  const TagLib::ByteVector& edited = *stream.data();
  AsfLayout written;
  if (!saved || !replacement->Temporary().Write(edited.data(), edited.size()) ||
      !CopyIsWhole(replacement->Temporary(), *originalLayout, written) ||
      !WriteFileSizeField(replacement->Temporary(), written) || !replacement->Commit())
    return E_FAIL;
  return S_OK;
}

}  // namespace wmvcore
