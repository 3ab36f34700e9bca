// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealPath.h"

#include <cstdlib>
#include <memory>

namespace platform::detail {

// Lets realpath allocate the result, so no buffer length is assumed here, and frees it once the
// path has copied it.
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::filesystem::path(real.get());
}

}  // namespace platform::detail
