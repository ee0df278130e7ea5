// Arbitrary problems and results through the page and the CSV: any float
// (zero, negative, tiny, huge, NaN, infinities) where a length, a load or a
// moment stands, any case code, any title bytes, any unit system; the
// tables' counts within the limits the analysis keeps.  Nothing may read or
// write outside a table, and no input may hang the drawing (libFuzzer's
// -timeout bounds the time of each input).

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/case_names.h"
#include "analysis/combinations.h"
#include "analysis/diagrams.h"
#include "report/csv.h"
#include "report/html.h"

namespace {

using namespace pilefoot;

// Opened on the first call and kept for the life of the process, so both writers of each input
// share one stream and repeated inputs use no further descriptors.
std::FILE* null_file() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}

/// A float, often one of the values that break drawings.
float real(FuzzedDataProvider& in) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // NaN and the infinities reach the writers only through this table, because ConsumeFloatingPoint
  // returns finite values between the lowest and the largest float.
  constexpr float kSpecial[] = {0.0f,   -0.0f, 1e-20f, -1e-20f, 1e30f,  -1e30f,
                                3e38f,  kInf,  -kInf,  NAN,     0.5f,   999999.0f,
                                -2e15f, 1e15f, 1e28f,  1e-45f,  1234.5f};
  // The range is twice the table's size, so about half the picks are special. With 17 entries the
  // pick runs from 0 to 34: 0 to 16 take a table value, 17 to 34 a float from the input. Once the
  // input is used up the pick is 0, and so the value 0.0.
  const int pick = in.ConsumeIntegralInRange(0, 2 * static_cast<int>(std::size(kSpecial)));
  if (pick < static_cast<int>(std::size(kSpecial))) return kSpecial[pick];
  return in.ConsumeFloatingPoint<float>();
}

// Takes one input byte for each character with no filtering, so control bytes, markup characters
// and bytes above 127 all reach the titles.
void fill(FuzzedDataProvider& in, Word& w) {
  for (char& c : w) c = static_cast<char>(in.ConsumeIntegral<std::uint8_t>());
}

// Fills the tables from index 1, as the rest of the program counts. The counts stay within
// kMaxRows, kMaxCols and kMaxPiles while the values are unrestricted. It must run before the other
// fillers, which take their loop bounds from NROW, NCOL and NPILE.
void problem(FuzzedDataProvider& in, Problem& p) {
  fill(in, p.PROBNO);
  for (int k = 1; k <= 18; ++k) fill(in, p.TITLE[k]);
  for (float* v : {&p.FLEN, &p.FWID, &p.FTHK, &p.XOFF, &p.YOFF}) *v = real(in);
  p.NROW = in.ConsumeIntegralInRange(0, kMaxRows);
  p.NCOL = in.ConsumeIntegralInRange(0, kMaxCols);
  // Slots after the last column hold the end marker, up to kMaxCols + 1, so a marker follows the
  // columns even when NCOL is kMaxCols.
  for (int j = 1; j <= kMaxCols + 1; ++j) p.XCOL[j] = j <= p.NCOL ? real(in) : kEndMarker;
  for (int j = 1; j <= p.NCOL; ++j) p.YCOL[j] = real(in);
  for (int i = 1; i <= p.NROW; ++i) {
    // Zero is allowed, so a row may stand without piles.
    p.NPILE[i] = in.ConsumeIntegralInRange(0, kMaxPiles);
    p.XROW[i] = real(in);
    for (int j = 1; j <= p.NPILE[i]; ++j) p.YPILE[i][j] = real(in);
  }
}

void section(FuzzedDataProvider& in, SectionEnvelope& s) {
  for (float* v : {&s.MMAX, &s.MMIN, &s.VLMAX, &s.VRMAX}) *v = real(in);
  // Case codes span the whole range of int, negative ones included, so turning a code into a name
  // must cope with codes that match no case.
  for (int* k : {&s.KMMAX, &s.KMMIN, &s.KVLMAX, &s.KVRMAX}) *k = in.ConsumeIntegral<int>();
}

// Writes only the slots of piles the problem has; the others keep their initial values.
void piles(FuzzedDataProvider& in, const Problem& p, PileEnvelope& e) {
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      e.PMAX[i][j] = real(in), e.PMIN[i][j] = real(in);
      e.KMAX[i][j] = in.ConsumeIntegral<int>(), e.KMIN[i][j] = in.ConsumeIntegral<int>();
    }
}

void capacities(FuzzedDataProvider& in, const Problem& p, Capacities& c) {
  const auto one = [&](PileCapacity& pc) {
    // The assignment inside the condition is intended: it stores the flag and draws a value only
    // when the flag is set.
    if ((pc.has_compression = in.ConsumeBool())) pc.compression = real(in);
    if ((pc.has_tension = in.ConsumeBool())) pc.tension = real(in);
    if ((pc.has_lateral = in.ConsumeBool())) pc.lateral = real(in);
  };
  // Leaves all the flags false, the case of a problem without capacities. The tables by limit
  // state are not filled on either path.
  if (!in.ConsumeBool()) return;
  one(c.piles);
  for (int i = 1; i <= p.NROW; ++i)
    if (in.ConsumeBool()) one(c.row[i]);
}

// Keeps at and by_set in step: entry k of each set belongs to at[k]. The column number is bounded
// by kMaxCols and not by NCOL, so it may exceed the problem's own columns.
void design(FuzzedDataProvider& in, int sets, DesignEnvelopes& d) {
  const int n = in.ConsumeIntegralInRange(0, 4);
  for (int k = 0; k < n; ++k)
    d.at.push_back({"C1-left-face", in.ConsumeIntegralInRange(1, kMaxCols), in.ConsumeBool(),
                    in.ConsumeBool(), real(in)});
  // One more than the number of sets, so that index `sets` is valid; element 0 is filled like the
  // others.
  d.by_set.assign(sets + 1, std::vector<SectionEnvelope>(n));
  for (auto& set : d.by_set)
    for (SectionEnvelope& s : set) section(in, s);
}

// Returns null for a problem without diagrams. Otherwise X, row, col and the six vectors of each
// envelope all get length n, which may be 0; the positions are neither sorted nor distinct.
std::shared_ptr<const Diagrams> diagrams(FuzzedDataProvider& in, int sets) {
  if (!in.ConsumeBool()) return nullptr;
  auto d = std::make_shared<Diagrams>();
  const int n = in.ConsumeIntegralInRange(0, 90);
  for (int k = 0; k < n; ++k) {
    d->X.push_back(real(in));
    d->row.push_back(in.ConsumeIntegralInRange(0, kMaxRows));
    d->col.push_back(in.ConsumeIntegralInRange(0, kMaxCols));
  }
  d->by_set.resize(sets + 1);
  for (DiagramEnvelope& e : d->by_set) {
    // Drawn apart from the values, so an envelope marked as not run still carries full vectors.
    e.ran = in.ConsumeBool();
    for (auto* v : {&e.MMAX, &e.MMIN, &e.VLMAX, &e.VLMIN, &e.VRMAX, &e.VRMIN})
      for (int k = 0; k < n; ++k) v->push_back(real(in));
  }
  return d;
}

}  // namespace

// The order of the draws gives each input byte its meaning, so moving one changes what a saved
// input stands for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto units = static_cast<UnitSystem>(in.ConsumeIntegralInRange(0, 2));
  const bool combined = in.ConsumeBool();
  auto input = std::make_unique<ProblemInput>();
  Problem* p = &input->problem;
  problem(in, *p);
  CsvWriter csv(null_file(), "csv");
  HtmlWriter html(null_file(), "html");
  for (OutputSink* out : std::initializer_list<OutputSink*>{&csv, &html}) {
    out->begin_run("deck", RunStamp{});
    out->set_units(units);
  }
  if (combined) {
    input->combinations.resize(in.ConsumeIntegralInRange(1, 5));
    for (Combination& k : input->combinations) {
      k.name = in.ConsumeRandomLengthString(12);
      k.state = static_cast<LimitState>(in.ConsumeIntegralInRange(0, kLimitStates - 1));
      for (float* f : {&k.dead, &k.footing, &k.surcharge, &k.live, &k.group2, &k.group3})
        *f = real(in);
      // At most one load kind in each combination gets its own pair of factors; the others keep
      // their defaults.
      if (in.ConsumeBool())
        k.factor[in.ConsumeIntegralInRange(0, kKindCount - 1)] =
            KindFactor::pair(real(in), real(in));
    }
    // Built once the combinations are complete. The results below point at the names, so both
    // objects must live until the analysed calls return.
    const CombinationCases cases(*input);
    const CombinationCaseNames names(*input, cases);
    auto e = std::make_unique<CombinationEnvelopes>();
    const int n = static_cast<int>(input->combinations.size());
    piles(in, *p, e->piles);
    // Sized once, before the loop takes addresses of the elements; a later resize could leave the
    // pointers in r.sets dangling.
    e->row.resize(n);
    e->col.resize(n);
    e->set_piles.resize(n);
    e->set_lateral.resize(n);
    ProblemResults r;
    for (int k = 0; k < n; ++k) {
      for (int i = 1; i <= p->NROW; ++i) section(in, e->row[k][i]);
      for (int j = 1; j <= p->NCOL; ++j) section(in, e->col[k][j]);
      piles(in, *p, e->set_piles[k]);
      r.sets.push_back({"set", e->row[k].data(), e->col[k].data(), input->combinations[k].state,
                        &e->set_piles[k], &e->set_lateral[k]});
    }
    // A limit state not drawn here is missing from r.states, so the writers see anything from no
    // states to all of them.
    for (int s = 0; s < kLimitStates; ++s)
      if (in.ConsumeBool()) {
        piles(in, *p, e->state_piles[s]);
        r.states.push_back({static_cast<LimitState>(s), &e->state_piles[s], &e->state_lateral[s]});
      }
    e->lateral = {real(in), in.ConsumeIntegral<int>()};
    capacities(in, *p, e->capacities);
    design(in, n, e->design);
    e->diagrams = diagrams(in, n);
    // r only points into e, which owns the tables, and so must not outlive it; the diagrams
    // pointer is null when none were drawn.
    r.piles = &e->piles, r.lateral = &e->lateral, r.capacities = &e->capacities;
    r.design = &e->design, r.diagrams = e->diagrams.get(), r.cases = &names;
    r.combinations = true;
    csv.analysed(*input, r);
    html.analysed(*input, r);
  } else {
    auto e = std::make_unique<Envelopes>();
    piles(in, *p, e->piles);
    for (int g = 1; g <= kGroups; ++g) {
      for (int i = 1; i <= p->NROW; ++i) section(in, e->sections.row[g][i]);
      for (int j = 1; j <= p->NCOL; ++j) section(in, e->sections.col[g][j]);
    }
    e->lateral = {real(in), in.ConsumeIntegral<int>()};
    capacities(in, *p, e->capacities);
    design(in, kGroups, e->design);
    e->diagrams = diagrams(in, kGroups);
    csv.analysed(*input, group_results(*e));
    html.analysed(*input, group_results(*e));
  }
  // The same writers now take a problem given up and a stopped run after an analysed one, so their
  // state has to carry over from call to call; finish comes last.
  csv.abandoned(*input, Outcome::kTooManyPiles);
  html.abandoned(*input, Outcome::kRowsColumnsOutOfOrder);
  const std::string why = in.ConsumeRandomLengthString(40);
  csv.stopped(64, why);
  html.stopped(64, why);
  csv.finish(true);
  html.finish(true);
  return 0;
}
