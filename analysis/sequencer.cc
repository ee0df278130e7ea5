#include "analysis/sequencer.h"

#include <algorithm>

#include "analysis/piles.h"
#include "analysis/real.h"
#include "analysis/resultants.h"
#include "analysis/walk.h"

namespace pilefoot {
namespace {

void load_group2_case(Model& m, int k) {
  m.TMX = m.G2TMX[k], m.TMY = m.G2TMY[k], m.TP = m.G2TP[k];
  for (int j = 1; j <= m.NCOL; ++j) {
    m.CMY[j] = r4(d(m.G2MY[k][j]) + d(m.DLMY[j]));
    m.CP[j] = r4(d(m.G2P[k][j]) + d(m.DLP[j]));
    m.CHX[j] = r4(d(m.G2HX[k][j]) + d(m.DLHX[j]));
  }
}

void load_group1_case(Model& m) {
  m.TMX = m.LLTMX, m.TMY = m.LLTMY, m.TP = m.LLTP;
  for (int j = 1; j <= m.NCOL; ++j) {
    m.CMY[j] = r4(d(m.LLMY[j]) + d(m.DLMY[j]));
    m.CP[j] = r4(d(m.LLP[j]) + d(m.DLP[j]));
    m.CHX[j] = r4(d(m.LLHX[j]) + d(m.DLHX[j]));
  }
}

void load_group3_case(Model& m, int k) {
  m.TMX = r4(d(m.LLTMX) + d(m.G3TMX[k]));
  m.TMY = r4(d(m.LLTMY) + d(m.G3TMY[k]));
  m.TP = r4(d(m.LLTP) + d(m.G3TP[k]));
  for (int j = 1; j <= m.NCOL; ++j) {
    m.CMY[j] = r4((d(m.LLMY[j]) + d(m.DLMY[j])) + d(m.G3MY[k][j]));
    m.CP[j] = r4((d(m.LLP[j]) + d(m.DLP[j])) + d(m.G3P[k][j]));
    m.CHX[j] = r4((d(m.LLHX[j]) + d(m.DLHX[j])) + d(m.G3HX[k][j]));
  }
}

void zero_section_envelopes(Model& m) {
  for (auto* table : {&m.RMMAX, &m.RMMIN, &m.RVLMAX, &m.RVRMAX})
    for (auto& row : *table) std::fill(std::begin(row), std::end(row), 0.0f);
  for (auto* table : {&m.CMMAX, &m.CMMIN, &m.CVLMAX, &m.CVRMAX})
    for (auto& row : *table) std::fill(std::begin(row), std::end(row), 0.0f);
}

}  // namespace

Outcome analyse_cases(CardInput& in, Model& m, const SectionPlan& plan, const Rules& rules,
                      Word& CTYPE, CaseObserver observe, void* context) {
  bool first_case = !rules.legacy_sections;
  const auto run_case = [&] {
    pile_reactions(m, first_case);
    first_case = false;
    const Outcome r = walk_case(m, plan);
    if (observe) observe(m, context);
    return r;
  };

  // Start.
  init_pile_envelope(m);
  zero_section_envelopes(m);
  m.LLSET = 0, m.FACT = kFactor08, m.IGRP = 2, m.IPASS = 1, m.KCASE = 1;

  // Group II cases.
  while (m.KCASE <= m.NG2) {
    load_group2_case(m, m.KCASE);
    if (run_case() != Outcome::kComplete) return Outcome::kOutOfOrder;
    m.IPASS = 2;
    ++m.KCASE;
  }

  // Live-load sets, each with its Group I case and its Group III cases.
  m.IPASS = 1;
  for (m.LLSET = 1; m.LLSET <= m.NLL; ++m.LLSET) {
    if (read_load_set(in, '7', m.NCOL, live_load(m), CTYPE) != Outcome::kComplete)
      return Outcome::kOutOfOrder;
    m.LLTMX = m.LLTMY = m.LLTP = 0;
    add_totals(m, live_load(m), m.LLTMX, m.LLTMY, m.LLTP);
    m.FACT = 1.0f, m.IGRP = 1, m.KCASE = 0;
    load_group1_case(m);
    if (run_case() != Outcome::kComplete) return Outcome::kOutOfOrder;
    for (;;) {  // after a live-load case
      m.FACT = kFactor08, m.IGRP = 3, ++m.KCASE;
      if (m.KCASE > m.NG3) break;
      load_group3_case(m, m.KCASE);
      if (m.KCASE != 1) m.IPASS = 2;
      if (run_case() != Outcome::kComplete) return Outcome::kOutOfOrder;
    }
    m.IPASS = 2;  // end of set
  }
  return Outcome::kComplete;
}

}  // namespace pilefoot
