#include "check/findings.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {

// A primary finding stands first, with the exact count of the findings
// about its fields that follow it; the others stay; the summary counts what
// was printed.
TEST(Findings, APrimaryFoldsWhatFollowsFromIt) {
  Findings out("t", nullptr);
  out.echo("  line 2, card 1:");
  out.primary({2, 2}, Severity::kWarning, "FLEN is wrong", {FieldId::kLength});
  out.add({4, 4}, Severity::kWarning, "row 1 outside", {FieldId::kRowX, FieldId::kLength});
  out.echo("  line 5, card 3:");
  out.add({5, 4}, Severity::kWarning, "row 2 outside", {FieldId::kRowX, FieldId::kLength});
  out.add({6, 1}, Severity::kNote, "a note of its own", {FieldId::kP});
  out.end_problem();
  out.add({9, 1}, Severity::kError, "the run stops here", {FieldId::kLength});  // a new problem
  out.summary();
  EXPECT_EQ(out.text(),
            "  line 2, card 1:\n"
            "t:2:2: warning: FLEN is wrong (2 further findings follow from this)\n"
            "  line 5, card 3:\n"
            "t:6:1: note: a note of its own\n"
            "t:9:1: error: the run stops here\n"
            "t: 1 warning, 1 error, 1 note\n");
  EXPECT_EQ(out.warnings(), 4);  // the status counts the folded ones too
}

TEST(Findings, ADroppedPrimaryFoldsNothingAndNoFindingsSaysSo) {
  Findings out("t", nullptr);
  out.echo("  line 3, card 3:");
  out.primary({3, 4}, Severity::kWarning, "no point", {FieldId::kRowX});
  out.drop(1);
  out.add({3, 1}, Severity::kWarning, "card 4 where card 3 is due", {FieldId::kRowX});
  out.summary();
  EXPECT_EQ(out.text(),
            "  line 3, card 3:\nt:3:1: warning: card 4 where card 3 is due\nt: 1 warning\n");
  Findings none("t", nullptr);
  none.summary();
  EXPECT_EQ(none.text(), "t: no findings\n");
}

}  // namespace
}  // namespace pilefoot
