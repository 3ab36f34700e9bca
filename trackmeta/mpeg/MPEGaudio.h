// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TMPEGaudio decides whether a file holds MPEG audio and works out its bit
// rate, sample rate, channel mode and playing time from at most three
// windows of the file (behind the ID3v2 tag, in the middle, at the end). It
// owns the file's ID3v1 and ID3v2 tag objects. It never decodes audio and
// never throws.
#include <cstdint>
#include <string>
#include <string_view>

#include "ID3v1.h"
#include "ID3v2.h"
#include "MpegFrame.h"
#include "ByteSource.h"
#include "FrameSearch.h"
#include "VbrHeader.h"

namespace trackmeta {

// Whether a read looks for the encoder's vendor string at the end of a
// constant-bit-rate file: a read of its own that only VendorID shows.
enum class VendorSearch { Yes, No };

class TMPEGaudio {
 public:
  TMPEGaudio();

  // Clears the stream fields and both tag objects.
  void ResetData();

  // Reads both tags and analyses the stream. True when the file was read
  // through without an input/output failure, whether or not MPEG audio was
  // found; Valid() gives the verdict. When no frame is found the object
  // (tags included) is left in its reset state. With `identity`, stores
  // there the identity of the file read. Without the vendor search,
  // VendorID stays empty and the end window is not read; a file too short
  // for one still gives false, so the result differs only where reading
  // it would have failed. With `buffers`, the caller's buffers serve the
  // open and the read.
  bool ReadFromFile(std::string_view fileName, ReadIdentity* identity = nullptr,
                    VendorSearch vendor = VendorSearch::Yes, ReadBuffers* buffers = nullptr);
  // The same on any byte input; a read that fails rather than ends counts
  // as an input/output failure.
  bool ReadFromSource(ByteSource& source, VendorSearch vendor = VendorSearch::Yes);

  int32_t FileLength() const { return fileLength_; }
  // "LAME3.10"-style encoder string near the end of a constant-bit-rate file.
  const std::string& VendorID() const { return vendorID_; }
  const TVBRHeader& VBR() const { return stream_.VBR; }
  const TMPEGFrame& Frame() const { return stream_.Frame; }
  TID3v1& ID3v1() { return id3v1_; }
  const TID3v1& ID3v1() const { return id3v1_; }
  TID3v2& ID3v2() { return id3v2_; }
  const TID3v2& ID3v2() const { return id3v2_; }

  // Hz.
  uint16_t SampleRate() const;
  // kbit/s: the average from the VBR header when it counts frames,
  // otherwise the first frame's.
  uint16_t BitRate() const;
  std::string_view ChannelMode() const;
  // Seconds: from the VBR frame count, or from the audio length at the
  // first frame's bit rate.
  double Duration() const;
  // A confirmed frame, 8..448 kbit/s, at least 0.1 s.
  bool Valid() const { return Summarise().valid; }

  // The four above worked out together, each once.
  struct Summary {
    uint16_t sampleRate = 0;
    uint16_t bitRate = 0;
    double duration = 0;
    bool valid = false;
  };
  Summary Summarise() const;

 private:
  // Clears the stream fields only.
  void ResetStream();
  // Sets FileLength and searches the first and, when needed, the middle
  // window for the first frame. False on an input/output failure.
  bool SearchFirstFrame(ByteSource& source);
  // VendorID from the end window, when searched for. False when that window
  // cannot be read, or begins before the start of the file.
  bool ReadVendorID(ByteSource& source, VendorSearch vendor);
  bool HasVbrFrameCount() const { return stream_.VBR.Found && stream_.VBR.Frames > 0; }
  double DurationAt(uint16_t sampleRate, uint16_t bitRate) const;

  int32_t fileLength_ = 0;
  std::string vendorID_;
  mpeg::FrameSearchResult stream_;  // the first frame and its VBR header
  TID3v1 id3v1_;
  TID3v2 id3v2_;
  // How far from the start the last file read needed reading (0: one
  // block), which the next file's first read takes.
  size_t startReadHint_ = 0;
};

}  // namespace trackmeta
