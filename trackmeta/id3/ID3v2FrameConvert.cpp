// SPDX-License-Identifier: GPL-3.0-or-later
#include "ID3v2FrameConvert.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "Bytes.h"
#include "ID3v2Text.h"
#include "platform/AnsiText.h"

namespace trackmeta::id3 {
namespace {

struct IdPair {
  std::string_view v22;
  std::string_view v23;
};

// 2.2 identifiers and their 2.3 forms (iTunes' sort and compilation frames
// included); 2.2 frames not listed have no 2.3 form and are not carried.
constexpr std::array<IdPair, 67> kIds22To23{{
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"EQU", "EQUA"},
    {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"LNK", "LINK"}, {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"PIC", "APIC"},
    {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"}, {"SLT", "SYLT"}, {"STC", "SYTC"}, {"TAL", "TALB"},
    {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"},
    {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"},
    {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"},
    {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"},
    {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"}, {"TT1", "TIT1"},
    {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"},
    {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"},
    {"WPB", "WPUB"}, {"WXX", "WXXX"}, {"TCP", "TCMP"}, {"TST", "TSOT"}, {"TSP", "TSOP"}, {"TSA", "TSOA"},
    {"TS2", "TSO2"},
}};

// The parts of frame data: pieces of text in the frame's encoding and
// pieces of other bytes, in order. Text pieces end with their terminator
// except the last piece of the frame.
enum class Piece { Text, TextToEnd, Latin1, Bytes, BytesToEnd };

// How the data after the encoding byte is laid out, for the frames that
// hold text in an encoding of their own.
std::optional<std::vector<std::pair<Piece, size_t>>> LayoutOf(std::string_view id) {
  using P = Piece;
  if (id == "TXXX") return {{{P::Text, 0}, {P::TextToEnd, 0}}};
  if (id == "WXXX") return {{{P::Text, 0}, {P::BytesToEnd, 0}}};
  if (id == "COMM" || id == "USLT") return {{{P::Bytes, 3}, {P::Text, 0}, {P::TextToEnd, 0}}};
  if (id == "USER") return {{{P::Bytes, 3}, {P::TextToEnd, 0}}};
  if (id == "APIC") return {{{P::Latin1, 0}, {P::Bytes, 1}, {P::Text, 0}, {P::BytesToEnd, 0}}};
  if (id == "GEOB") return {{{P::Latin1, 0}, {P::Text, 0}, {P::Text, 0}, {P::BytesToEnd, 0}}};
  if (id.size() == 4 && id.front() == 'T') return {{{P::TextToEnd, 0}}};
  if (id == "IPLS") return {{{P::TextToEnd, 0}}};
  return std::nullopt;
}

size_t TerminatorSize(uint8_t encoding) { return encoding == kEncodingUtf16 || encoding == kEncodingUtf16BE ? 2 : 1; }

// Length of the text at the start of `bytes` up to its terminator (aligned
// to code units for UTF-16), or the whole when there is none.
size_t TextLength(std::string_view bytes, uint8_t encoding) {
  if (TerminatorSize(encoding) == 1) return std::min(bytes.find('\0'), bytes.size());
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i] == '\0' && bytes[i + 1] == '\0') return i;
  return bytes.size();
}

void AppendUtf16LE(std::u16string_view units, std::string& out) {
  for (char16_t u : units) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
}

// Text in encoding 2 or 3 as UTF-16 with a byte-order mark; nullopt when it
// cannot be decoded (the frame is then carried as it is).
std::optional<std::string> AsUtf16WithMark(std::string_view text, uint8_t encoding) {
  std::u16string units;
  if (encoding == kEncodingUtf8) {
    auto decoded = platform::Utf8ToUtf16(text);
    if (!decoded) return std::nullopt;
    units = std::move(*decoded);
  } else {
    for (size_t i = 0; i + 1 < text.size(); i += 2) units.push_back(static_cast<char16_t>(bytes::U16BE(
        reinterpret_cast<const uint8_t*>(text.data()) + i)));
  }
  std::string out;
  if (units.empty() || units.front() != 0xFEFF) out = "\xFF\xFE";
  AppendUtf16LE(units, out);
  return out;
}

// Converts text pieces of a 2.4-only encoding; false when the data does not
// fit its layout or a text does not decode.
bool ConvertTextEncoding(std::string_view id, std::string& data) {
  const auto layout = LayoutOf(id);
  if (!layout || data.empty()) return false;
  const auto encoding = static_cast<uint8_t>(data.front());
  if (encoding != kEncodingUtf8 && encoding != kEncodingUtf16BE) return false;
  std::string out(1, static_cast<char>(kEncodingUtf16));
  std::string_view rest = std::string_view(data).substr(1);
  for (const auto& [piece, size] : *layout) {
    switch (piece) {
      case Piece::Bytes:
        if (rest.size() < size) return false;
        out.append(rest.substr(0, size));
        rest.remove_prefix(size);
        break;
      case Piece::Latin1: {
        const size_t end = rest.find('\0');
        if (end == std::string_view::npos) return false;
        out.append(rest.substr(0, end + 1));
        rest.remove_prefix(end + 1);
        break;
      }
      case Piece::BytesToEnd:
        out.append(rest);
        rest = {};
        break;
      case Piece::Text:
      case Piece::TextToEnd: {
        // A text to the end may hold several values, each terminated.
        do {
          const size_t length = TextLength(rest, encoding);
          const auto text = AsUtf16WithMark(rest.substr(0, length), encoding);
          if (!text) return false;
          out += *text;
          const bool terminated = length < rest.size();
          rest.remove_prefix(std::min(rest.size(), length + TerminatorSize(encoding)));
          if (terminated) out.append(2, '\0');
        } while (piece == Piece::TextToEnd && !rest.empty());
        break;
      }
    }
  }
  data = std::move(out);
  return true;
}

std::string DigitsOnly(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  return digits;
}

// A recording time "yyyy-MM-ddTHH:mm:ss" (any prefix of it) as the 2.3
// frames TYER "yyyy", TDAT "ddMM" and TIME "HHmm".
bool AppendRecordingTime(uint8_t status, std::string_view data, std::vector<Frame23>& out) {
  const std::string text = DecodeFrameText(data);
  if (text.size() < 4 || DigitsOnly(text.substr(0, 4)).size() != 4) return false;
  auto add = [&](std::string_view id, std::string value) {
    out.push_back({std::string(id), status, 0, std::string(1, '\0') + value});
  };
  add("TYER", text.substr(0, 4));
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
    add("TDAT", text.substr(8, 2) + text.substr(5, 2));
    if (text.size() >= 16 && text[10] == 'T' && text[13] == ':') add("TIME", text.substr(11, 2) + text.substr(14, 2));
  }
  return true;
}

}  // namespace

std::string Resynchronise(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (static_cast<uint8_t>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0') ++i;
  }
  return out;
}

std::string_view Id23From22(std::string_view id22) {
  for (const IdPair& pair : kIds22To23)
    if (pair.v22 == id22) return pair.v23;
  return {};
}

std::string ApicFromPic(std::string_view picData) {
  if (picData.size() < 4) return std::string(picData);
  std::string format(picData.substr(1, 3));
  std::string mime;
  if (format == "JPG") {
    mime = "image/jpeg";
  } else if (format == "PNG") {
    mime = "image/png";
  } else {
    std::transform(format.begin(), format.end(), format.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    mime = "image/" + format;
  }
  std::string apic(1, picData.front());
  apic += mime;
  apic.push_back('\0');
  apic.append(picData.substr(4));
  return apic;
}

void AppendConvertedFrame(std::string_view id23, uint8_t status, std::string_view data, std::vector<Frame23>& out) {
  if (id23 == "TDRC" && AppendRecordingTime(status, data, out)) return;
  std::string converted(data);
  ConvertTextEncoding(id23, converted);
  out.push_back({std::string(id23), status, 0, std::move(converted)});
}

std::string SerialiseFrame(const Frame23& frame) {
  std::string out(10, '\0');
  std::copy_n(frame.id.data(), std::min<size_t>(frame.id.size(), 4), out.begin());
  bytes::PutU32BE(reinterpret_cast<uint8_t*>(out.data()) + 4, static_cast<uint32_t>(frame.body.size()));
  out[8] = static_cast<char>(frame.status);
  out[9] = static_cast<char>(frame.format);
  return out + frame.body;
}

}  // namespace trackmeta::id3
