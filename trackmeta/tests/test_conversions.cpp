/*
 * Checks the small conversions between values and text or integers, and the choice of a format
 * from a file path. Each test calls free functions with fixed inputs and shares no state with the
 * others, so they can run in any order. Bad input is handled in three ways: a length too large is
 * clamped, a bad track number throws, and an unknown extension gives an empty optional.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Conversions.h"
#include "core/Errors.h"
#include "exports/Dispatch.h"

namespace {

using trackmeta::FormatKind;

TEST(Conversions, MillisecondsRoundHalvesToEven) {
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(10.0), 10000);
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(0.0125), 12);  // 12.5 -> 12
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(0.0135), 14);  // 13.5 -> 14
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(0.0126), 13);
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(1e12), INT32_MAX);  // clamped, not undefined
}

// Spaces are accepted before the number but not after it, and one step past the 32-bit range
// throws instead of wrapping.
TEST(Conversions, TrackNumberAcceptsOnlyWholeIntegers) {
  struct Case {
    const char* text;
    int32_t value;  // meaningful when ok
    bool ok;
  };
  const Case cases[] = {
      {"7", 7, true},        {"  12", 12, true},   {"-3", -3, true},      {"+4", 4, true},
      {"0", 0, true},        {"2147483647", INT32_MAX, true},            {"-2147483648", INT32_MIN, true},
      {"", 0, false},        {"7a", 0, false},     {"7 ", 0, false},      {"a7", 0, false},
      {"-", 0, false},       {"2147483648", 0, false},                   {"$10", 0, false},
  };
  for (const auto& c : cases) {
    if (c.ok) {
      EXPECT_EQ(trackmeta::TrackNumber(c.text), c.value) << c.text;
    } else {
      EXPECT_THROW(trackmeta::TrackNumber(c.text), trackmeta::EConvertError) << c.text;
    }
  }
  // The message is compared whole, so the quotes and the wording around the rejected text are part
  // of what callers get.
  EXPECT_THAT([] { trackmeta::TrackNumber("7a"); },
              ::testing::ThrowsMessage<trackmeta::EConvertError>(::testing::StrEq("'7a' is not a valid integer value")));
  EXPECT_EQ(trackmeta::TrackText(-12), "-12");
}

TEST(Dispatch, ChoosesTheBranchByUpperCasedExtension) {
  struct Case {
    const char* path;
    std::optional<FormatKind> kind;
  };
  // The extension runs from the last dot, so "a.mp3.txt" has no format. A backslash or drive colon
  // ends the search: "C:.ogg" still has its dot after the colon, while the dot in
  // "X:\Music.mp3\noext" belongs to the folder.
  const Case cases[] = {
      {"a.mp3", FormatKind::Mpeg},
      {"X:\\Music\\a.MP3", FormatKind::Mpeg},
      {"a.Mp3", FormatKind::Mpeg},
      {"a.mp1", FormatKind::Mpeg},
      {"a.mp2", FormatKind::Mpeg},
      {"b.wma", FormatKind::Wma},
      {"c.WAV", FormatKind::Wav},
      {"d.ogg", FormatKind::Ogg},
      {"a.mpeg", std::nullopt},
      {"X:\\Music.mp3\\noext", std::nullopt},  // dot before the last backslash
      {"C:noext", std::nullopt},
      {"C:.ogg", FormatKind::Ogg},
      {"a.mp3.txt", std::nullopt},
      {"", std::nullopt},
      // GBK text whose trail byte is a backslash (0x5C) does not cut the name.
      {"\x95\x5C.mp3", FormatKind::Mpeg},
  };
  for (const auto& c : cases) EXPECT_EQ(trackmeta::FormatOfPath(c.path), c.kind) << c.path;
}

}  // namespace
