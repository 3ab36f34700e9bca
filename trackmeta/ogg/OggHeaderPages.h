// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages behind the identification page that carry the comment and setup
// headers, for any size of either: reading the two packets back from
// however many pages they span, and laying them out on new pages.
#include <cstdint>
#include <optional>
#include <vector>

#include "ByteSource.h"

namespace trackmeta::ogg {

struct HeaderPackets {
  std::vector<uint8_t> Comment;  // the whole comment packet, framing bit included
  std::vector<uint8_t> Setup;    // the whole setup packet
  int64_t PagesEnd = 0;          // file offset just behind the last header page
  uint32_t PageCount = 0;        // pages from the second one to the last header page
  uint32_t Serial = 0;
  uint32_t FirstSequence = 0;    // sequence number of the second page
};

// The comment and setup packets from the pages starting at `secondPagePos`.
// nullopt when a page is missing or cut, belongs to another stream, the
// setup packet is not a Vorbis setup header, or an audio packet shares the
// last header page (the pages could not be laid out anew without it).
std::optional<HeaderPackets> ReadHeaderPackets(ByteSource& source, int64_t secondPagePos);

// The comment and setup packets laid out on pages (header and body each,
// checksums set): up to 255 lacing values a page, a packet that goes on to
// the next page marked as continued there, numbered from `firstSequence`,
// granule position 0; the setup packet ends the last page.
std::vector<std::vector<uint8_t>> LayOutHeaderPages(const std::vector<uint8_t>& comment,
                                                    const std::vector<uint8_t>& setup, uint32_t serial,
                                                    uint32_t firstSequence);

}  // namespace trackmeta::ogg
