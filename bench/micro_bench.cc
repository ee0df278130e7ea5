// Microbenchmarks of the hot paths of a large run: reading a card, encoding
// a report record, the pile reactions of one case and the walk of one case.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "analysis/geometry.h"
#include "analysis/piles.h"
#include "analysis/resultants.h"
#include "analysis/walk.h"
#include "model/deck.h"
#include "recio/card_input.h"
#include "recio/report_file.h"
#include "report/results.h"

namespace pilefoot {
namespace {

/// The benchmark deck's footing: 4 columns between 15 rows of 9 piles.
std::unique_ptr<Model> footing() {
  auto m = std::make_unique<Model>();
  m->FLEN = 46, m->FWID = 21, m->FTHK = 4.5f, m->XOFF = 2, m->YOFF = 10.5f, m->HARM = 4.5f;
  m->GAMW = 62.4f, m->SDEP = 3, m->SGAM = 120;
  m->NROW = 15, m->NCOL = 4;
  for (int i = 1; i <= 15; ++i) {
    m->XROW[i] = 3.0f * (i - 1);
    m->NPILE[i] = 9;
    for (int j = 1; j <= 9; ++j) m->YPILE[i][j] = 2.25f * (j - 5) + 0.01f * ((i * j) % 7);
  }
  const float xcol[] = {0, 4.5f, 16.5f, 28.5f, 40.5f, 999999.0f};
  for (int j = 1; j <= 5; ++j) m->XCOL[j] = xcol[j];
  for (int j = 1; j <= 4; ++j) m->DLP[j] = 400000, m->DLMY[j] = 1000.0f * j;
  pile_group_geometry(*m);
  load_resultants(*m);
  init_pile_envelope(*m);
  m->FACT = 0.8f, m->IGRP = 3, m->IPASS = 2, m->LLSET = 4, m->KCASE = 2;
  m->TMX = 12345, m->TMY = -23456, m->TP = 345678;
  for (int j = 1; j <= 4; ++j) m->CP[j] = 450000, m->CMY[j] = 2000, m->CHX[j] = 300;
  return m;
}

void BM_ReadLoadCard(benchmark::State& state) {
  std::string deck;
  for (int k = 0; k < 4096; ++k)
    deck += "7 35250  1254.  -2310  112.5   -45 41.5E3   12.5   -2.5   10.  -12.5\n";
  std::FILE* f = std::tmpfile();
  Model m;
  Word CTYPE{};
  for (auto _ : state) {
    state.PauseTiming();
    std::fwrite(deck.data(), 1, deck.size(), f);
    std::rewind(f);
    CardInput in(f, "bench");
    state.ResumeTiming();
    for (int k = 0; k < 2048; ++k) read_load_set(in, '7', 4, live_load(m), CTYPE);
    state.PauseTiming();
    std::rewind(f);
    state.ResumeTiming();
  }
  std::fclose(f);
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_ReadLoadCard);

void BM_EncodeSectionLine(benchmark::State& state) {
  static constexpr Layout kSectionLine{R"(("0", I5, 2X, 12F9.0, 4X))"};
  std::FILE* null = std::fopen("/dev/null", "wb");
  ReportFile out;
  out.attach(null);
  float v = -123456.5f;
  for (auto _ : state) {
    out.write(kSectionLine, {7, v, 1.5f, -0.4f, 2.5e6f, v, v, 99.5f, 12.0f, v, -7.0f, 0.0f, 1e9f});
    v += 1.0f;
  }
  out.close();
  std::fclose(null);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeSectionLine);

void BM_PileReactions(benchmark::State& state) {
  auto m = footing();
  for (auto _ : state) {
    m->TP += 1.0f;
    pile_reactions(*m);
    benchmark::DoNotOptimize(m->PROW[15]);
  }
  state.SetItemsProcessed(state.iterations() * 135);
}
BENCHMARK(BM_PileReactions);

void BM_WalkCase(benchmark::State& state) {
  auto m = footing();
  pile_reactions(*m);
  SectionPlan plan;
  plan_sections(*m, Rules{}, plan);
  for (auto _ : state) {
    m->PROW[1] += 1.0f;
    walk_case(*m, plan);
    benchmark::DoNotOptimize(m->RMMAX[3][15]);
  }
  state.SetItemsProcessed(state.iterations() * plan.count);
}
BENCHMARK(BM_WalkCase);

}  // namespace
}  // namespace pilefoot
