#include "run/sniff.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {

TEST(SniffTest, TheFirstLineThatDecidesTellsTheForm) {
  const struct {
    const char* text;
    InputForm form;
  } cases[] = {
      {"*K47 101PIER\n1   10.\n", InputForm::kDeck},
      {"\n\n*K47 101\n", InputForm::kDeck},
      {"\xEF\xBB\xBF*K47 101\n", InputForm::kDeck},
      {"*K47", InputForm::kDeck},  // a deck of one line without its end
      {"units = \"ft-kip\"\n", InputForm::kProblemFile},
      {"  # a note\n\n[[problem]]\n", InputForm::kProblemFile},
      {"problem.footing.length=30\n", InputForm::kProblemFile},
      {"\"quoted key\" = 1\n", InputForm::kProblemFile},
      {"# comments alone: an empty problem file\n", InputForm::kProblemFile},
      // A comment does not make a deck's problem card anything else.
      {"# note\n*K47 101\n", InputForm::kDeck},
      // Neither: the name decides.
      {"1   10.    2.  0.5\n", InputForm::kUnknown},
      {" *K47 101\n", InputForm::kUnknown},
      {"key value\n", InputForm::kUnknown},
      {"", InputForm::kUnknown},
      {"\n  \r\n", InputForm::kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(form_of_text(c.text), c.form) << c.text;
  // Comments cut off where the look ahead stopped decide nothing yet.
  EXPECT_EQ(form_of_text("# a long comm", false), InputForm::kUnknown);
}

}  // namespace
}  // namespace pilefoot
