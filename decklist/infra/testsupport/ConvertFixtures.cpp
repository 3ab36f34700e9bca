// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/testsupport/ConvertFixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"

namespace decklist::infra::convert::testing {
namespace {

using testsupport::RunCommand;
using testsupport::ShellQuoted;

std::string Quoted(const std::string& text) { return ShellQuoted(std::filesystem::path(text)); }

// Each option starts with a space, so the result can be appended straight after the encoding
// options.
std::string MetadataArguments(const FixtureTags& tags) {
  return " -metadata title=" + Quoted(tags.title) + " -metadata artist=" + Quoted(tags.artist) +
         " -metadata album=" + Quoted(tags.album) + " -metadata track=" + Quoted(tags.track);
}

}  // namespace

// The sound comes from ffmpeg's own generators, so no sample files are needed. A failed command
// marks the test as failed, but the path is still returned, because GoogleTest's fatal assertions
// can't be used in a function that returns a value.
std::filesystem::path MakeAudioFile(const std::filesystem::path& folder, const std::string& name,
                                    const std::string& encoding, double seconds,
                                    const std::optional<FixtureTags>& tags, bool noise) {
  const std::filesystem::path file = folder / name;
  std::ostringstream command;
  // ffmpeg applies options to the file named after them, so `encoding` and the tags must stand
  // between the input and the output file. The source is always 44.1 kHz; another rate in
  // `encoding` makes ffmpeg resample.
  command << "ffmpeg -nostdin -v error -y -f lavfi -i "
          << (noise ? "anoisesrc=color=white:amplitude=0.5:sample_rate=44100:duration="
                    : "sine=frequency=440:sample_rate=44100:duration=")
          << seconds << ' ' << encoding << (tags ? MetadataArguments(*tags) : "") << ' ' << ShellQuoted(file);
  const testsupport::CommandResult result = RunCommand(command.str());
  EXPECT_EQ(result.exitCode, 0) << command.str() << "\n" << result.output;
  return file;
}

std::filesystem::path MakeVideoOnlyFile(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path file = folder / name;
  const testsupport::CommandResult result =
      RunCommand("ffmpeg -nostdin -v error -f lavfi -i testsrc=duration=0.2:size=32x32 " + ShellQuoted(file));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return file;
}

// Picture and sound are separate inputs with their own durations, and without -shortest neither is
// cut to the other, so the two streams can differ in length.
std::filesystem::path MakeMusicVideo(const std::filesystem::path& folder, const std::string& name,
                                     double videoSeconds, double audioSeconds) {
  const std::filesystem::path file = folder / name;
  std::ostringstream command;
  command << "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=" << videoSeconds
          << ":size=32x32:rate=10 -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" << audioSeconds
          << " -c:v mpeg4 -c:a flac " << ShellQuoted(file);
  const testsupport::CommandResult result = RunCommand(command.str());
  EXPECT_EQ(result.exitCode, 0) << command.str() << "\n" << result.output;
  return file;
}

std::filesystem::path MakeWavWithInfo(const std::filesystem::path& folder, const std::string& name,
                                      const std::vector<InfoField>& fields) {
  const std::filesystem::path file = folder / name;
  // The bitexact flag and the dropped metadata keep ffmpeg from writing an INFO list of its own,
  // so the one appended below is the only one.
  const testsupport::CommandResult made =
      RunCommand("ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=44100:duration=1"
                 " -fflags +bitexact -map_metadata -1 " + ShellQuoted(file));
  EXPECT_EQ(made.exitCode, 0) << made.output;
  // RIFF sizes are four bytes, lowest first: 300 becomes 2C 01 00 00.
  const auto littleEndian32 = [](std::size_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  // The list type "INFO" is part of the chunk's content, so its four bytes count in the LIST size.
  std::string list = "INFO";
  for (const InfoField& field : fields) {
    // The terminating NUL counts in the field's size, but the byte that pads to an even length
    // does not: "Song" is stored with size 5 and takes 6 bytes. Each `id` must be four characters
    // long for the layout to hold.
    std::string text = field.bytes + '\0';
    if (text.size() % 2 != 0) text += '\0';
    list += std::string(field.id) + littleEndian32(field.bytes.size() + 1) + text;
  }
  std::string wav = testsupport::ReadFileBytes(file) + "LIST" + littleEndian32(list.size()) + list;
  // The RIFF size at offset 4 covers everything after the first 8 bytes. It must grow with the
  // appended list, or readers may stop before reaching it.
  wav.replace(4, 4, littleEndian32(wav.size() - 8));
  testsupport::WriteFileBytes(file, wav);
  return file;
}

// Reads the first audio stream as key=value lines and picks them by key, so their order doesn't
// matter. Keys that don't appear leave their defaults: an empty codec and zeros.
ProbedAudio ProbeAudio(const std::filesystem::path& file) {
  const testsupport::CommandResult result =
      RunCommand("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels,bit_rate"
                 " -of default=noprint_wrappers=1 " +
                 ShellQuoted(file));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  ProbedAudio probed;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "codec_name") probed.codec = value;
    if (key == "sample_rate") probed.sampleRate = std::stoi(value);
    if (key == "channels") probed.channels = std::stoi(value);
    // ffprobe prints "N/A" where a stream states no bit rate; std::stoll would throw on that, so
    // the optional stays empty.
    if (key == "bit_rate" && value != "N/A") probed.bitRate = std::stoll(value);
  }
  return probed;
}

std::vector<std::string> ProbeEveryTag(const std::filesystem::path& file) {
  const testsupport::CommandResult result =
      RunCommand("ffprobe -v error -show_entries format_tags:stream_tags -of flat " + ShellQuoted(file));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<std::string> tags;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    // In the flat format a tag's key holds ".tags.", as in format.tags.title, whether it belongs
    // to the container or to a stream; other lines are dropped.
    if (line.find(".tags.") != std::string::npos) tags.push_back(line);
  }
  return tags;
}

double DecodedSeconds(const std::filesystem::path& file) {
  // 44.1 kHz stereo 16-bit: 4 bytes a sample.
  const testsupport::CommandResult result = RunCommand("ffmpeg -nostdin -v error -i " + ShellQuoted(file) +
                                                       " -f s16le -ac 2 -ar 44100 - | wc -c");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Forcing stereo at 44.1 kHz makes the byte count independent of the file's own format: 176400
  // bytes are one second.
  return std::stod(result.output) / (4.0 * 44100.0);
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no set order, so the names are sorted to compare equal with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// The folder is created in any case, but without root or when the mount fails Mounted() stays
// false and the folder is an ordinary one with no size limit of its own.
SmallTmpfs::SmallTmpfs(const std::filesystem::path& folder, const std::string& size) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  if (::geteuid() != 0) return;
  mounted_ = RunCommand("mount -t tmpfs -o size=" + size + " tmpfs " + ShellQuoted(folder_)).exitCode == 0;
}

SmallTmpfs::~SmallTmpfs() {
  // Undoes only a mount made by this object; the folder itself stays.
  if (mounted_) RunCommand("umount " + ShellQuoted(folder_));
}

}  // namespace decklist::infra::convert::testing
