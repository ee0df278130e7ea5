// Microbenchmarks of the hot paths of a large run: reading a card, encoding
// a report record, the pile reactions of one case, the walk of one case, and
// the cases of a problem through each engine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/combination_cases.h"
#include "analysis/combinations.h"
#include "analysis/engine.h"
#include "analysis/geometry.h"
#include "analysis/piles.h"
#include "analysis/resultants.h"
#include "analysis/sequencer.h"
#include "analysis/walk.h"
#include "model/deck.h"
#include "model/problem_input.h"
#include "recio/card_input.h"
#include "recio/report_file.h"
#include "report/results.h"

namespace pilefoot {
namespace {

/// The benchmark deck's footing: 4 columns between 15 rows of 9 piles, and
/// one Group III case on it.
struct Footing {
  // The larger parts are separate heap objects, created empty here and filled in by footing() in
  // the order in which they depend on each other.
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  std::unique_ptr<Resultants> r = std::make_unique<Resultants>();
  LoadCase c;
  std::unique_ptr<PileLoads> loads = std::make_unique<PileLoads>();
  std::unique_ptr<Envelopes> e = std::make_unique<Envelopes>();
};

// Builds the footing in a fixed order: the problem first, then the pile geometry from it, then the
// resultants from both, and last the load case. A benchmark that changes the loads afterwards has
// to compute the resultants again.
std::unique_ptr<Footing> footing() {
  auto f = std::make_unique<Footing>();
  Problem& p = *f->p;
  p.FLEN = 46;
  p.FWID = 21;
  p.FTHK = 4.5f;
  p.XOFF = 2;
  p.YOFF = 10.5f;
  p.HARM = 4.5f;
  p.GAMW = 62.4f;
  p.SDEP = 3;
  p.SGAM = 120;
  p.NROW = 15;
  p.NCOL = 4;
  // Rows, piles and columns count from 1. The rows are 3 apart, so row 15 stands at 42.
  for (int i = 1; i <= 15; ++i) {
    p.XROW[i] = 3.0f * (i - 1);
    p.NPILE[i] = 9;
    // Pile 5 is the middle of its row, and the small second term makes the rows slightly uneven:
    // for i = 2 and j = 4, 8 % 7 is 1 and the pile stands at -2.25 + 0.01 = -2.24.
    for (int j = 1; j <= 9; ++j) p.YPILE[i][j] = 2.25f * (j - 5) + 0.01f * ((i * j) % 7);
  }
  // Entry 0 only fills the unused index. Each of the four columns falls between two rows, as 4.5
  // between 3 and 6, and the fifth entry, one past NCOL, lies far beyond the last row.
  const float xcol[] = {0, 4.5f, 16.5f, 28.5f, 40.5f, 999999.0f};
  for (int j = 1; j <= 5; ++j) p.XCOL[j] = xcol[j];
  for (int j = 1; j <= 4; ++j) {
    p.DL.P[j] = 400000;
    p.DL.MY[j] = 1000.0f * j;
  }
  pile_group_geometry(p, *f->g);
  load_resultants(p, *f->g, *f->r);
  // The pile envelope needs its start values before pile_reactions is handed it.
  init_pile_envelope(p, f->e->piles);
  LoadCase& c = f->c;
  c.FACT = 0.8f;
  c.IGRP = 3;
  c.IPASS = Pass::kLater;
  c.LLSET = 4;
  c.KCASE = 2;
  c.T = {12345, -23456, 345678};
  for (int j = 1; j <= 4; ++j) {
    c.CP[j] = 450000;
    c.CMY[j] = 2000;
    c.CHX[j] = 300;
  }
  return f;
}

// Four columns take two cards a set, so 2048 sets use up the 4096 cards.
void BM_ReadLoadCard(benchmark::State& state) {
  std::string deck;
  for (int k = 0; k < 4096; ++k)
    deck += "7 35250  1254.  -2310  112.5   -45 41.5E3   12.5   -2.5   10.  -12.5\n";
  std::FILE* f = std::tmpfile();
  ColumnLoads LL;
  for (auto _ : state) {
    // Writing the deck and opening the input stay outside the measured time. Each round starts at
    // the beginning of the file and overwrites the same bytes, so the file does not grow, and the
    // rewinds also provide the repositioning that C requires between reading and writing one
    // stream.
    state.PauseTiming();
    std::fwrite(deck.data(), 1, deck.size(), f);
    std::rewind(f);
    CardInput in(f, "bench");
    state.ResumeTiming();
    for (int k = 0; k < 2048; ++k) read_load_set(in, '7', 4, LL);
    state.PauseTiming();
    std::rewind(f);
    state.ResumeTiming();
  }
  std::fclose(f);
  // Counts cards, not sets.
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_ReadLoadCard);

void BM_EncodeSectionLine(benchmark::State& state) {
  // One integer and twelve reals, to match the thirteen values written below. They mix signs and
  // sizes, and 1e9 has more digits than its nine columns can hold.
  static constexpr Layout kSectionLine{R"(("0", I5, 2X, 12F9.0, 4X))"};
  // Records go to the null device, so the time is that of encoding and not of a disk.
  std::FILE* null = std::fopen("/dev/null", "wb");
  ReportFile out;
  out.attach(null);
  float v = -123456.5f;
  for (auto _ : state) {
    out.write(kSectionLine, {7, v, 1.5f, -0.4f, 2.5e6f, v, v, 99.5f, 12.0f, v, -7.0f, 0.0f, 1e9f});
    // A new value for each record keeps the encoder from meeting the same digits every time.
    v += 1.0f;
  }
  // The report is closed while the stream beneath it is still open.
  out.close();
  std::fclose(null);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeSectionLine);

void BM_PileReactions(benchmark::State& state) {
  auto f = footing();
  for (auto _ : state) {
    // Changing the load each round gives every call new input, and DoNotOptimize below keeps the
    // compiler from dropping the result.
    f->c.T.TP += 1.0f;
    pile_reactions(*f->p, *f->g, *f->r, f->c, false, *f->loads, f->e->piles);
    benchmark::DoNotOptimize(f->loads->PROW[15]);
  }
  // 15 rows of 9 piles: an item is one pile.
  state.SetItemsProcessed(state.iterations() * 135);
}
BENCHMARK(BM_PileReactions);

void BM_WalkCase(benchmark::State& state) {
  auto f = footing();
  // The walk reads the row loads, so they are computed once before the timed loop, which then only
  // nudges the first row.
  pile_reactions(*f->p, *f->g, *f->r, f->c, false, *f->loads, f->e->piles);
  SectionPlan plan;
  plan_sections(*f->p, *f->g, Rules{}, plan);
  for (auto _ : state) {
    f->loads->PROW[1] += 1.0f;
    walk_case(*f->p, *f->r, plan, f->c, *f->loads, f->e->sections);
    benchmark::DoNotOptimize(f->e->sections.row[3][15].MMAX);
  }
  // An item is one section of the plan, not one case.
  state.SetItemsProcessed(state.iterations() * plan.count);
}
BENCHMARK(BM_WalkCase);

/// 128 cases of one problem through an engine: the pile loads, row totals,
/// walks and envelopes, from the start to the finish.
void BM_Cases(benchmark::State& state) {
  auto f = footing();
  SectionPlan plan;
  plan_sections(*f->p, *f->g, Rules{}, plan);
  // The benchmark's argument is the engine's kind, so the registration below gives one run for
  // each of the two engines on the same cases.
  const auto engine = make_case_engine(static_cast<EngineKind>(state.range(0)));
  for (auto _ : state) {
    engine->start(*f->p, *f->g, *f->r, plan, *f->e);
    // A fresh copy each round, so that every round runs the same 128 loads.
    LoadCase c = f->c;
    for (int k = 0; k < 128; ++k) {
      c.T.TP += 1.0f;
      c.IPASS = k == 0 ? Pass::kFirst : Pass::kLater;
      engine->add(c, k == 0);
    }
    // Part of the measured time: the envelopes are read only after finish, as an engine may hold
    // cases back until then.
    engine->finish();
    benchmark::DoNotOptimize(f->e->sections.row[3][15].MMAX);
  }
  state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_Cases)
    ->Arg(static_cast<int>(EngineKind::kPlain))
    ->Arg(static_cast<int>(EngineKind::kBatched))
    ->ArgName("engine");

/// The benchmark deck's problem with its cases: 5 Group II cases, 5 Group
/// III cases and 20 live-load sets.
struct Cased {
  std::unique_ptr<Footing> f = footing();
  // The sets count from 0 here, while G2 and G3 count from 1; Held makes up the difference.
  std::vector<ColumnLoads> LL = std::vector<ColumnLoads>(20);
  SectionPlan plan;
  // The loads change after footing() has computed its resultants, so load_resultants runs again at
  // the end. The piles stay where they are, so the geometry is kept.
  Cased() {
    Problem& p = *f->p;
    p.NG2 = p.NG3 = 5;
    p.NLL = 20;
    for (int j = 1; j <= 4; ++j) {
      for (int c = 1; c <= 5; ++c) {
        // For column 3 of case 2 this gives P = -40000, MY = 12000 and HX = 600.
        p.G2[c].P[j] = -20000.0f * c, p.G2[c].MY[j] = 4000.0f * j, p.G2[c].HX[j] = 300.0f * c;
        p.G3[c].P[j] = 7000.0f * c, p.G3[c].MX[j] = 900.0f * j, p.G3[c].HY[j] = 100.0f * c;
      }
      for (int s = 0; s < 20; ++s) LL[s].P[j] = 10000.0f * (s + j), LL[s].MX[j] = 500.0f * s;
    }
    load_resultants(p, *f->g, *f->r);
    plan_sections(p, *f->g, Rules{}, plan);
  }
};

// Serves the live-load sets from memory, so that no card reading enters the time of the analysis.
class Held : public LiveLoadSets {
 public:
  explicit Held(const std::vector<ColumnLoads>& v) : v_(v) {}
  Outcome read(int s, ColumnLoads& LL) override {
    // Set 1 is v_[0]; `s` must lie between 1 and the number of sets, as nothing checks it.
    LL = v_[s - 1];
    return Outcome::kComplete;
  }

 private:
  // Only a reference, so the vector must outlive this object.
  const std::vector<ColumnLoads>& v_;
};

/// A problem's 125 cases under the three groups, as the run sequences them.
void BM_GroupCases(benchmark::State& state) {
  Cased x;
  const auto engine = make_case_engine();
  Held sets(x.LL);
  for (auto _ : state) {
    analyse_cases(*x.f->p, *x.f->g, *x.f->r, x.plan, Rules{}, sets, *engine, *x.f->e);
    benchmark::DoNotOptimize(x.f->e->sections.row[3][15].MMAX);
  }
  // 20 live-load sets, 5 Group II cases and 5 x 20 pairs of a Group III case with a set make 125.
  state.SetItemsProcessed(state.iterations() * 125);
}
BENCHMARK(BM_GroupCases);

/// The same problem's 151 cases under six combinations.
void BM_CombinationCases(benchmark::State& state) {
  Cased x;
  const auto engine = make_case_engine();
  auto in = std::make_unique<ProblemInput>();
  in->problem = *x.f->p;
  in->LL = x.LL;
  // The last three factors select the live-load sets, G2 and G3; zero leaves that load out. In
  // this order the rows give 20 + 5 + 100 + 1 + 20 + 5 = 151 cases.
  in->combinations = {{"I", LimitState::kNone, 1, 1, 1, 1, 0, 0},
                      {"II", LimitState::kNone, 0.8f, 0.8f, 0.8f, 0, 0.8f, 0},
                      {"III", LimitState::kNone, 0.8f, 0.8f, 0.8f, 0.8f, 0, 0.8f},
                      {"DEAD", LimitState::kNone, 1, 1, 1, 0, 0, 0},
                      {"STRENGTH", LimitState::kNone, 1.25f, 1.25f, 1.5f, 1.75f, 0, 0},
                      {"UPLIFT", LimitState::kNone, 0.9f, 0.9f, 0, 0, 1.4f, 0}};
  const CombinationCases cases(*in);
  auto out = std::make_unique<CombinationEnvelopes>();
  for (auto _ : state) {
    analyse_combinations(*in, cases, *x.f->g, *x.f->r, x.plan, Rules{}, *engine, *x.f->e, *out);
    benchmark::DoNotOptimize(out->piles.PMAX[3][5]);
  }
  state.SetItemsProcessed(state.iterations() * 151);
}
BENCHMARK(BM_CombinationCases);

/// The same loads as named loads of a kind (the dead load DC and DW, the
/// sets LL, the Group II cases WS, the Group III cases WL) under a strength
/// combination by kind: 4 permanent choices x 21 x 6 x 6 = 3,024 cases.
void BM_KindCases(benchmark::State& state) {
  Cased x;
  const auto engine = make_case_engine();
  auto in = std::make_unique<ProblemInput>();
  in->problem = *x.f->p;
  // Refers to the copy inside `in`, so clearing that copy's loads further down changes what `p`
  // shows.
  const Problem& p = in->problem;
  const auto load = [&](const char* name, Kind kind, const ColumnLoads& l) {
    in->loads.push_back({name, kind, "", l});
  };
  ColumnLoads dw = p.DL;
  // Only the vertical loads shrink to a tenth; the moments stay those of the dead load.
  for (float& v : dw.P) v *= 0.1f;
  load("dead", Kind::DC, p.DL);
  load("wearing surface", Kind::DW, dw);
  for (int s = 0; s < 20; ++s) load("lane", Kind::LL, x.LL[s]);
  // The comma makes both calls the body of the loop, which has no braces.
  for (int c = 1; c <= 5; ++c)
    load("wind", Kind::WS, p.G2[c]), load("wind on live", Kind::WL, p.G3[c]);
  // The loads now stand in in->loads, so they are taken out of the problem. This must come after
  // the copies above, which read them through `p`.
  in->problem.DL = ColumnLoads{};
  in->problem.NG2 = in->problem.NG3 = 0;
  Combination strength{"STRENGTH V"};
  // A pair offers two factors to choose from: two for DC times two for DW give the 4 permanent
  // choices.
  strength[Kind::DC] = KindFactor::pair(1.25, 0.9);
  strength[Kind::DW] = KindFactor::pair(1.5, 0.65);
  strength[Kind::LL] = KindFactor::one(1.35);
  strength[Kind::WS] = KindFactor::one(1.0);
  strength[Kind::WL] = KindFactor::one(1.0);
  in->combinations = {strength};
  const CombinationCases cases(*in);
  auto out = std::make_unique<CombinationEnvelopes>();
  for (auto _ : state) {
    analyse_combinations(*in, cases, *x.f->g, *x.f->r, x.plan, Rules{}, *engine, *x.f->e, *out);
    benchmark::DoNotOptimize(out->piles.PMAX[3][5]);
  }
  // The count comes from the one combination, number 1, so it follows any change to the loads
  // above.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(cases.cases(1)));
}
BENCHMARK(BM_KindCases);

}  // namespace
}  // namespace pilefoot
