/*
 * Checks the stamp texts and the epoch parser on fixed inputs, without reading the clock.
 */
#include "recio/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace pilefoot {
namespace {

TEST(Clock, DateAndTimeTexts) {
  std::tm t{};
  t.tm_mday = 4, t.tm_mon = 0, t.tm_year = 2005 - 1900;
  t.tm_hour = 7, t.tm_min = 5, t.tm_sec = 9;
  const RunStamp s = stamp_of(t);
  // The length is passed because the array holds no terminating null.
  EXPECT_EQ(std::string(s.IDATE, 9), "04-JAN-05");
  EXPECT_EQ(std::string(s.ITIME, 8), "07:05:09");
  t.tm_mon = 11, t.tm_year = 2100 - 1900;
  EXPECT_EQ(std::string(stamp_of(t).IDATE, 9), "04-DEC-00");
}

TEST(Clock, SourceDateEpochMustBeAWholeNumber) {
  EXPECT_EQ(parse_epoch("1700000000"), std::time_t{1700000000});
  EXPECT_EQ(parse_epoch("0"), std::time_t{0});
  // The last text is all digits, but is refused at its sixteenth, once the value has passed the
  // parser's limit.
  for (const char* bad : {"", "-1", "17e8", " 1", "1.5", "abc", "99999999999999999999"})
    EXPECT_FALSE(parse_epoch(bad).has_value()) << bad;
  EXPECT_FALSE(parse_epoch(nullptr).has_value());
}

}  // namespace
}  // namespace pilefoot
