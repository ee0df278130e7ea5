/*
 * Tests the text of single strings and numbers first, then a whole document put together by the
 * writer. Everything is done in memory, and the results are compared as exact text.
 */
#include "report/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "recio/json_text.h"

namespace pilefoot {
namespace {

TEST(Json, StringsAreEscapedAndAlwaysUtf8) {
  // The input is a view with its length because the second one holds a null, which would otherwise
  // end it: 6 counts that byte too.
  const struct {
    std::string_view in;
    const char* out;
  } cases[] = {
      {"PIER \"3\" \\ A", R"("PIER \"3\" \\ A")"},
      {std::string_view("a\0b\x1f\x7f\t", 6), R"("a\u0000b\u001f\u007f\t")"},
      {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},                // UTF-8 kept
      {"\xE9t\xE9", "\"\xEF\xBF\xBDt\xEF\xBF\xBD\""},                // Latin-1 bytes: U+FFFD
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate is not UTF-8
      {"\xC3", "\"\xEF\xBF\xBD\""},                                  // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(json_string(c.in), c.out) << c.in;
}

TEST(Json, RealsAreShortestAndNotANumberIsNull) {
  std::string out;
  JsonText j(out);
  // The three nulls come from the NaN, the infinity and the text "inf"; "-0" keeps its sign.
  j.begin_array().real(0.1f).real(-3.4028235e38f).real(1e-7f).real(std::nanf(""));
  j.real(-std::numeric_limits<float>::infinity()).decimal("inf").decimal("-0").end_array();
  EXPECT_EQ(out, "[0.1,-3.4028235e+38,1e-07,null,null,null,-0]");
}

// A run written in parts (as under --jobs) is the run written whole.
TEST(Json, PartsAppendedAreTheWholeDocument) {
  ProblemInput in;
  in.problem.PROBNO = word("   7");
  const auto run = [&](JsonWriter& w, bool parts) {
    w.begin_run("deck", run_stamp(0));
    // The middle problem has a different outcome, so that both statuses occur.
    for (int k = 0; k < 3; ++k) {
      if (!parts) {
        w.abandoned(in, k == 1 ? Outcome::kOutOfOrder : Outcome::kTooManyPiles);
        continue;
      }
      // Each part is told that k problems precede it, so only the first starts without a comma.
      std::unique_ptr<OutputSink> part = w.part_writer(k);
      part->abandoned(in, k == 1 ? Outcome::kOutOfOrder : Outcome::kTooManyPiles);
      w.append_part(part->take_part(), 1);
    }
    w.stopped(64, "input conversion error");
    return w.document();
  };
  JsonWriter whole(""), parted("");
  const std::string doc = run(whole, false);
  EXPECT_EQ(run(parted, true), doc);
  // The third problem must be numbered 3, with the blanks of its number trimmed.
  EXPECT_NE(doc.find("\n    {\"seq\":3,\"number\":\"7\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("\"stopped\": {\"status\":64,\"message\":\"input conversion error\"}\n}\n"),
            std::string::npos)
      << doc;
}

}  // namespace
}  // namespace pilefoot
