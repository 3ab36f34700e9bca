// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "Conversions.h"
#include "Errors.h"

namespace {

// Checks the rounding and clamping of seconds and the parsing of Track text. A table drives the
// parse cases: each text goes through both the throwing and the optional form, and the two must
// agree. The exact error message and one negative number written as text are checked last.
TEST(Conversions, MillisecondsRoundHalvesToEven) {
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(10.0), 10000);
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(0.0125), 12);  // 12.5 -> 12
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(0.0135), 14);  // 13.5 -> 14
  // 12.6 is no tie, so it goes to the nearest integer.
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(0.0126), 13);
  EXPECT_EQ(trackmeta::MillisecondsFromSeconds(1e12), INT32_MAX);  // clamped, not undefined
}

TEST(Conversions, TrackNumberAcceptsOnlyWholeIntegers) {
  struct Case {
    const char* text;
    int32_t value;  // meaningful when ok
    bool ok;
  };
  // Both 32-bit limits parse, while 2147483648, one past the maximum, does not; blanks are
  // accepted before the number but not after it.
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
    // The readers' form agrees, without the exception.
    EXPECT_EQ(trackmeta::TrackNumberIfAny(c.text), c.ok ? std::optional<int32_t>(c.value) : std::nullopt) << c.text;
  }
  // StrEq compares the whole message, so changed wording or quoting fails here.
  EXPECT_THAT([] { trackmeta::TrackNumber("7a"); },
              ::testing::ThrowsMessage<trackmeta::EConvertError>(::testing::StrEq("'7a' is not a valid integer value")));
  EXPECT_EQ(trackmeta::TrackText(-12), "-12");
}

}  // namespace
