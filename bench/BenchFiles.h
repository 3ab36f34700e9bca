// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file contents the benchmarks read: tagged MPEG files made from the
// encoded fixtures, WAV files, and copies of the Ogg and WMA fixtures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "trackmeta/testsupport/ID3TagBytes.h"
#include "trackmeta/testsupport/MpegTestData.h"
#include "testsupport/FileBytes.h"

namespace bench {

inline std::filesystem::path SourceFolder(const char* relative) {
  return std::filesystem::path(DECKLIST_SOURCE_DIR) / relative;
}

// The bytes of each named file of a folder.
inline std::vector<std::string> FileContents(const std::filesystem::path& folder,
                                             const std::vector<const char*>& names) {
  std::vector<std::string> contents;
  for (const char* name : names) contents.push_back(testsupport::ReadFileBytes(folder / name));
  return contents;
}

// The encoded MPEG fixtures.
inline const std::vector<std::string>& MpegAudio() {
  static const std::vector<std::string> audio = [] {
    std::vector<std::string> bytes;
    for (const char* name : {"cbr128_mpeg1_joint_44100.mp3", "cbr64_mpeg1_stereo_44100.mp3",
                             "cbr64_mpeg1_mono_44100.mp3", "cbr32_mpeg2_22050.mp3", "vbr_xing_mpeg1_joint_44100.mp3",
                             "vbr_xing_mpeg1_mono_44100.mp3", "layer2_mpeg1_mono_48000.mp2"})
      bytes.push_back(testsupport::ReadFileBytes(trackmeta::mpeg::testing::Fixture(name)));
    return bytes;
  }();
  return audio;
}

// An ID3v2.3 tag with the four fields the track list shows and `padding`.
inline std::string BenchID3v2Tag(size_t padding) {
  std::string frames;
  for (const auto& [id, text] : {std::pair{"TIT2", "Benchmark title"}, {"TPE1", "Benchmark artist"},
                                 {"TALB", "Benchmark album"}, {"TRCK", "3"}}) {
    frames += trackmeta::id3::testing::Frame23(id, trackmeta::id3::testing::AnsiText(text));
  }
  return trackmeta::id3::testing::Tag(3, frames, padding);
}

// MPEG file i of a set: the encoded fixtures in turn, a third plain, a
// third behind an ID3v2 tag, a third with an ID3v2 and an ID3v1 tag.
inline std::string TaggedMpegFile(int i) {
  const std::vector<std::string>& audio = MpegAudio();
  static const std::string v2 = BenchID3v2Tag(1000);
  static const std::string v1 = trackmeta::mpeg::testing::ID3v1Tag("Title", "Artist", "Album", 3, 17);
  const std::string& body = audio[static_cast<size_t>(i) % audio.size()];
  const int variant = (i / static_cast<int>(audio.size())) % 3;
  return (variant > 0 ? v2 : "") + body + (variant > 1 ? v1 : "");
}

// MPEG file i behind an ID3v2 tag of 20 KB, more than a reader's usual
// first block.
inline std::string LargeTagMpegFile(int i) {
  static const std::string v2 = BenchID3v2Tag(20000);
  return v2 + MpegAudio()[static_cast<size_t>(i) % MpegAudio().size()];
}

// A 16-bit stereo 44.1 kHz PCM WAV file with `dataSize` bytes of silence.
inline std::string WavFile(uint32_t dataSize) {
  std::string h = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    h.push_back(static_cast<char>(v));
    h.push_back(static_cast<char>(v >> 8));
  };
  u32(36 + dataSize);
  h += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  h += "data";
  u32(dataSize);
  return h + std::string(dataSize, '\0');
}

// Copies of the Ogg Vorbis fixtures, in turn.
inline const std::string& OggFile(int i) {
  static const std::vector<std::string> files =
      FileContents(SourceFolder("testdata/ogg"),
                   {"mono_22050_q0.ogg", "stereo_44100_q3.ogg", "stereo_48000_q8.ogg", "chinese_tags.ogg",
                    "performer.ogg", "two_titles.ogg", "long_and_foreign.ogg", "id3v2_prefixed.ogg"});
  return files[static_cast<size_t>(i) % files.size()];
}

// Copies of the WMA fixtures, in turn.
inline const std::string& WmaFile(int i) {
  static const std::vector<std::string> files =
      FileContents(SourceFolder("testdata/wma"), {"wmav1_mono_22050.wma", "wmav2_stereo_44100.wma",
                                                              "lyrics.wma", "lowercase_numeric_track.wma"});
  return files[static_cast<size_t>(i) % files.size()];
}

// The bytes of a file and the extension it is stored under.
struct TrackFile {
  std::string extension;
  std::string bytes;
};

// File i of a player's worth of mixed files, in the proportions a real
// player holds them: in every twenty, 14 MP3, 3 Ogg, 2 WMA and 1 WAV.
inline TrackFile MixedFile(int i) {
  constexpr int kCycle = 20;
  const int slot = i % kCycle;
  const int cycle = i / kCycle;
  if (slot < 14) return {".mp3", TaggedMpegFile(cycle * 14 + slot)};
  if (slot < 17) return {".ogg", OggFile(cycle * 3 + slot - 14)};
  if (slot < 19) return {".wma", WmaFile(cycle * 2 + slot - 17)};
  return {".wav", WavFile(64 * 1024)};
}

}  // namespace bench
