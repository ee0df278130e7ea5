#include "analysis/sequencer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/geometry.h"
#include "analysis/resultants.h"
#include "testing/deck_builder.h"
#include "testing/memory_deck.h"

namespace pilefoot {
namespace {

using namespace pilefoot::testing;

struct Seen {
  int code;
  float FACT;
  int IPASS;
};

void record(const Model& m, void* context) {
  static_cast<std::vector<Seen>*>(context)->push_back(
      {m.LLSET * 100 + m.IGRP * 10 + m.KCASE, m.FACT, m.IPASS});
}

/// A one-column footing on two rows of piles.
std::unique_ptr<Model> problem(int NG2, int NLL, int NG3) {
  auto m = std::make_unique<Model>();
  m->FLEN = 10, m->FWID = 4, m->NROW = 2, m->NCOL = 1;
  m->NG2 = NG2, m->NLL = NLL, m->NG3 = NG3;
  m->XROW[1] = 1, m->XROW[2] = 9;
  m->NPILE[1] = m->NPILE[2] = 2;
  m->YPILE[1][1] = m->YPILE[2][1] = -1;
  m->YPILE[1][2] = m->YPILE[2][2] = 1;
  for (float& x : m->XCOL) x = kEndMarker;
  m->XCOL[1] = 5;
  pile_group_geometry(*m);
  load_resultants(*m);
  return m;
}

SectionPlan plan_of(const Model& m) {
  SectionPlan plan;
  plan_sections(m, Rules{}, plan);
  return plan;
}

TEST(Sequencer, CaseOrderCodesFactorsAndPasses) {
  auto m = problem(2, 2, 1);
  MemoryDeck d(load_card('7', {100}) + load_card('7', {200}) + problem_card());
  Word CTYPE{};
  std::vector<Seen> seen;
  ASSERT_EQ(analyse_cases(d.in(), *m, plan_of(*m), Rules{}, CTYPE, record, &seen), Outcome::kComplete);
  const Seen expected[] = {{21, 0.8f, 1},  {22, 0.8f, 2},  {110, 1.0f, 1},
                           {131, 0.8f, 1}, {210, 1.0f, 2}, {231, 0.8f, 2}};
  ASSERT_EQ(seen.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(seen[k].code, expected[k].code) << k;
    EXPECT_EQ(seen[k].FACT, expected[k].FACT) << k;
    EXPECT_EQ(seen[k].IPASS, expected[k].IPASS) << k;
  }
  EXPECT_EQ(d.next_type(), '*');  // exactly the two sets were read
}

TEST(Sequencer, NoCaseLeavesTheStartingValues) {
  auto m = problem(0, 0, 3);
  m->RMMAX[2][1] = 77;  // from an earlier problem
  MemoryDeck d("");
  Word CTYPE{};
  std::vector<Seen> seen;
  ASSERT_EQ(analyse_cases(d.in(), *m, plan_of(*m), Rules{}, CTYPE, record, &seen), Outcome::kComplete);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(m->PMAX[1][1], -999999.0f);
  EXPECT_EQ(m->PMIN[2][2], 999999.0f);
  EXPECT_EQ(m->KMAX[1][1], 0);
  EXPECT_EQ(m->RMMAX[2][1], 0.0f);
}

TEST(Sequencer, WrongCardForALiveLoadSetAbandonsAfterTheCasesBeforeIt) {
  auto m = problem(1, 2, 0);
  MemoryDeck d(load_card('7', {100}) + load_card('6', {555}) + "9 NEXT\n");
  Word CTYPE{};
  std::vector<Seen> seen;
  EXPECT_EQ(analyse_cases(d.in(), *m, plan_of(*m), Rules{}, CTYPE, record, &seen), Outcome::kOutOfOrder);
  EXPECT_EQ(seen.size(), 2u);         // Group II case 1 and set 1
  EXPECT_EQ(m->LLP[1], 555.0f);       // the wrong card was stored
  EXPECT_EQ(d.next_type(), '9');
}

TEST(Sequencer, NoColumnsReadNoLiveLoadCardButRunEverySet) {
  auto m = problem(0, 3, 2);
  m->NCOL = 0;
  MemoryDeck d("");
  Word CTYPE{};
  std::vector<Seen> seen;
  ASSERT_EQ(analyse_cases(d.in(), *m, plan_of(*m), Rules{}, CTYPE, record, &seen), Outcome::kComplete);
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(m->LLTP, 0.0f);
}

TEST(Sequencer, NoPileRowAbandonsAtTheFirstCase) {
  auto m = problem(1, 0, 0);
  m->NROW = 0;
  MemoryDeck d("");
  Word CTYPE{};
  EXPECT_EQ(analyse_cases(d.in(), *m, plan_of(*m), Rules{}, CTYPE), Outcome::kOutOfOrder);
}

}  // namespace
}  // namespace pilefoot
