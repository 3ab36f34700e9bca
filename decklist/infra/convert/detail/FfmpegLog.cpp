// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/FfmpegLog.h"

#include <cstdarg>
#include <mutex>

#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {
namespace {

// Swaps FFmpeg's process-wide log callback for one that does nothing; call_once makes threads
// starting together install it a single time.
void Discard(void*, int, const char*, va_list) {}

}  // namespace

void SilenceFfmpegLog() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { av_log_set_callback(Discard); });
}

}  // namespace decklist::infra::convert::detail
