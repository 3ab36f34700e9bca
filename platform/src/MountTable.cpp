// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <fstream>
#include <sstream>

namespace platform {
namespace {

// mountinfo escapes blanks, tabs, newlines and backslashes as \ooo.
std::string Unescape(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // An escape needs the backslash and three more characters. "\040" gives 0 * 64 + 4 * 8 + 0 =
    // 32, a blank; a shorter or non-octal sequence is copied as it stands.
    if (field[i] == '\\' && field.size() - i >= 4) {
      const std::string_view oct = field.substr(i + 1, 3);
      if (oct.find_first_not_of("01234567") == std::string_view::npos) {
        out.push_back(static_cast<char>((oct[0] - '0') * 64 + (oct[1] - '0') * 8 + (oct[2] - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const size_t end = line.find(' ', start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    pos = end == std::string_view::npos ? line.size() : end;
  }
  return fields;
}

}  // namespace

// Lines with too few fields, or whose root is not "/" (a bind mount of a subfolder, say), are
// skipped without failing the parse.
std::vector<MountedVolume> ParseMountInfo(std::string_view text) {
  std::vector<MountedVolume> volumes;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const auto fields = SplitFields(text.substr(pos, end - pos));
    // Moved on before the checks below, so that a skipped line cannot be read again forever.
    pos = end + 1;
    // id parent maj:min root mount-point options [optional...] - fstype source super
    if (fields.size() < 7 || fields[3] != "/") continue;
    // Optional fields start at index 6 and vary in number. With a single "shared:1" the dash is at
    // 7 and the file system type at 8.
    size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    if (dash + 1 >= fields.size()) continue;
    volumes.push_back({Unescape(fields[4]), std::string(fields[2]), std::string(fields[dash + 1])});
  }
  return volumes;
}

std::vector<MountedVolume> UsbMassStorageVolumes(std::string_view mountInfoText,
                                                 const std::filesystem::path& sysDevBlock) {
  std::vector<MountedVolume> usb;
  for (auto& volume : ParseMountInfo(mountInfoText)) {
    std::error_code ec;
    // The major:minor entry is a link into the device tree, and only its resolved path shows the
    // bus. Mounts without a block device, such as tmpfs, have no entry and drop out here.
    const auto device = std::filesystem::canonical(sysDevBlock / volume.device, ec);
    if (ec) continue;
    // A USB storage device's block node lives below ".../usbN/..." in sysfs.
    bool onUsb = false;
    for (const auto& part : device)
      if (part.string().rfind("usb", 0) == 0) onUsb = true;
    if (onUsb) usb.push_back(std::move(volume));
  }
  return usb;
}

std::vector<MountedVolume> CurrentUsbMassStorageVolumes() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  // If the file cannot be opened, the text stays empty and so does the result.
  text << in.rdbuf();
  return UsbMassStorageVolumes(text.str(), "/sys/dev/block");
}

}  // namespace platform
