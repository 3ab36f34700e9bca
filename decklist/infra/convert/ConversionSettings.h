// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a file is converted to: the player plays MP3 and Ogg Vorbis, so those
// are the two outputs, always 44.1 kHz stereo.
#include <optional>
#include <string>

namespace decklist::infra::convert {

enum class OutputFormat { Mp3, OggVorbis };

struct ConversionSettings {
  OutputFormat format = OutputFormat::Mp3;
  // Constant bit rate of an MP3: 128, 192, 256 or 320 kbit/s.
  int mp3BitrateKbps = 192;
  // libvorbis quality, 3 (about 112 kbit/s) to 8 (about 256 kbit/s).
  int vorbisQuality = 5;
  // Replace a file already at the destination; off, such a file is kept and
  // the conversion reports DestinationExists.
  bool overwriteExisting = false;
};

// Why the settings cannot be used, or nullopt when they can.
std::optional<std::string> SettingsProblem(const ConversionSettings& settings);

// The bit rate the output aims at, in bit/s: the MP3's constant rate, or
// libvorbis's nominal rate for the quality (its real rate varies with the music).
int NominalBitrate(const ConversionSettings& settings);

// "mp3" or "ogg": the file name extension and the muxer's name.
const char* OutputExtension(OutputFormat format);

}  // namespace decklist::infra::convert
