/*
 * Fills the fixed-width date and time texts of a run, from a given instant in UTC or else from the
 * local clock. The characters fill both arrays, with no terminating null.
 */
#include "recio/clock.h"

#include <cstdlib>
#include <cstring>

namespace pilefoot {
namespace {

void two_digits(char* out, int v) {
  out[0] = static_cast<char>('0' + (v / 10) % 10);
  out[1] = static_cast<char>('0' + v % 10);
}

}  // namespace

RunStamp stamp_of(const std::tm& t) {
  static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  RunStamp s;
  two_digits(s.IDATE, t.tm_mday);
  s.IDATE[2] = '-';
  std::memcpy(s.IDATE + 3, kMonths + 3 * (t.tm_mon % 12), 3);
  s.IDATE[6] = '-';
  // The second remainder keeps the result from 0 to 99 for a negative year too: -1 becomes 99.
  two_digits(s.IDATE + 7, ((t.tm_year + 1900) % 100 + 100) % 100);
  two_digits(s.ITIME, t.tm_hour);
  s.ITIME[2] = ':';
  two_digits(s.ITIME + 3, t.tm_min);
  s.ITIME[5] = ':';
  two_digits(s.ITIME + 6, t.tm_sec);
  return s;
}

std::optional<std::time_t> parse_epoch(const char* text) {
  if (!text || !*text) return std::nullopt;
  long long v = 0;
  for (const char* p = text; *p; ++p) {
    // Testing the limit before multiplying keeps v near 10^15 at most, so it cannot overflow.
    if (*p < '0' || *p > '9' || v > 100000000000000LL) return std::nullopt;
    v = v * 10 + (*p - '0');
  }
  return static_cast<std::time_t>(v);
}

RunStamp run_stamp(std::optional<std::time_t> epoch) {
  // If the conversion fails, t stays zeroed and the stamp reads 00-JAN-00 00:00:00.
  std::tm t{};
  if (epoch) {
    if (const std::tm* u = std::gmtime(&*epoch)) t = *u;
  } else {
    const std::time_t now = std::time(nullptr);
    if (const std::tm* l = std::localtime(&now)) t = *l;
  }
  return stamp_of(t);
}

}  // namespace pilefoot
