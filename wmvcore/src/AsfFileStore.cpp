#include "AsfFileStore.h"

#include <system_error>

#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"

namespace wmvcore {

HRESULT ReadAsfFile(std::u16string_view path, std::optional<AsfFileState>& opened) {
  const std::optional<std::string> ansiPath = platform::Utf16ToAnsi(path);
  if (!ansiPath) return E_FILE_NOT_FOUND;
  const std::optional<std::filesystem::path> nativePath = platform::ResolveAnsiPath(*ansiPath);
  std::error_code error;
  if (!nativePath || !std::filesystem::is_regular_file(*nativePath, error)) return E_FILE_NOT_FOUND;

  TagLib::ASF::File file(nativePath->c_str());
  if (!file.isOpen()) return E_FILE_NOT_FOUND;
  if (!file.isValid() || file.tag() == nullptr) return E_INVALID_DATA;
  opened.emplace(AsfFileState{*ansiPath, *nativePath, AttributeList::FromFile(file)});
  return S_OK;
}

HRESULT WriteAsfFile(const AsfFileState& state) {
  const uint32_t attributes = platform::GetFileAttributes(state.ansiPath);
  if (attributes == platform::kInvalidFileAttributes) return E_FILE_NOT_FOUND;
  if ((attributes & platform::kFileAttributeReadOnly) != 0) return E_ACCESSDENIED;

  std::filesystem::path temporary = state.nativePath;
  temporary += "~";
  std::error_code error;
  if (!std::filesystem::copy_file(state.nativePath, temporary, std::filesystem::copy_options::overwrite_existing, error))
    return E_ACCESSDENIED;

  bool saved = false;
  {
    TagLib::ASF::File file(temporary.c_str());
    if (file.isValid() && !file.readOnly() && file.tag() != nullptr) {
      state.attributes.ApplyTo(*file.tag());
      saved = file.save();
    }
  }
  if (saved) std::filesystem::rename(temporary, state.nativePath, error);
  if (!saved || error) {
    std::filesystem::remove(temporary, error);
    return E_FAIL;
  }
  // The new file is a different file; give it the old one's hidden, system
  // and archive bits (they matter on the player's FAT volume).
  platform::SetFileAttributes(state.ansiPath, attributes);
  return S_OK;
}

}  // namespace wmvcore
