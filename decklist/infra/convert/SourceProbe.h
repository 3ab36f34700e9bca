// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Questions asked of a source before converting it: can it be converted at
// all, how long is it, and how large will the result be (to check the
// player's free space before a batch).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "infra/convert/ConversionSettings.h"

namespace decklist::infra::convert {

// True when FFmpeg opens the file and finds an audio stream it can decode.
// Which files need converting is the caller's choice.
bool CanDecode(const std::filesystem::path& path);

// FFmpeg's name of the codec of the stream a conversion would take ("mp3",
// "vorbis", "opus", "flac", "wmav2"); nullopt when CanDecode is false.
std::optional<std::string> AudioCodecName(const std::filesystem::path& path);

// The playing time the container states; nullopt when unreadable or unstated.
std::optional<std::chrono::duration<double>> SourceDuration(const std::filesystem::path& path);

// The converted size in bytes of audio of this length. An MP3 comes out
// within a frame or two of it; a Vorbis file is estimated on the high side
// of its nominal rate, since its real rate varies with the music.
std::uint64_t EstimateConvertedSize(std::chrono::duration<double> duration, const ConversionSettings& settings);
// The same for a file; nullopt when its duration is unknown.
std::optional<std::uint64_t> EstimateConvertedSize(const std::filesystem::path& source,
                                                   const ConversionSettings& settings);

}  // namespace decklist::infra::convert
