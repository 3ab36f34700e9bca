#include "ShellCopy.h"

#include <platform/AnsiFile.h>

namespace decklist::shell {

// First cut: a plain copy without window or questions.
bool CopyFileWithProgress(QWidget*, const std::string& sourceAnsi, const std::string& destinationAnsi,
                          const QString&) {
  auto source = platform::AnsiFile::Open(sourceAnsi, platform::OpenMode::Read);
  if (!source) return false;
  const int64_t size = source->Size();
  if (size < 0) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!source->ReadExact(bytes.data(), bytes.size())) return false;
  return platform::WriteWholeFile(destinationAnsi, bytes);
}

}  // namespace decklist::shell
