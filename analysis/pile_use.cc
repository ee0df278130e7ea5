/*
 * Sets a pile's largest loads against its capacities. One overload does it for a single pair of
 * envelopes; the other calls it once per limit state and merges the results. Compression, tension
 * and lateral load are merged apart, so their governing cases and limit states may differ.
 */
#include "analysis/pile_use.h"

#include "analysis/real.h"

namespace pilefoot {

PileUse pile_use(const PileEnvelope& piles, const LateralEnvelope& lateral,
                 const Capacities& capacities, int i, int j, LimitState s) {
  PileUse u;
  u.capacity = capacities.of_row(i, s);
  u.SC = u.ST = u.SL = s;
  const PileCapacity& c = u.capacity;
  // A code of 0 means no case has set the maximum. One pile can show both kinds: PMAX 50 and PMIN
  // -20 give compression 50 and tension 20.
  if (piles.KMAX[i][j] && piles.PMAX[i][j] > 0) {
    u.compression = piles.PMAX[i][j];
    u.KC = piles.KMAX[i][j];
  }
  if (piles.KMIN[i][j] && piles.PMIN[i][j] < 0) {
    u.tension = -piles.PMIN[i][j];
    u.KT = piles.KMIN[i][j];
  }
  // Without per-pile shares, every pile takes the one HPILE and its case code.
  u.lateral = lateral.piles ? lateral.piles->H[i][j] : lateral.HPILE;
  u.KL = lateral.piles ? lateral.piles->K[i][j] : lateral.KHPILE;
  if (c.has_compression) {
    u.UC = r4(d(u.compression) / d(c.compression));
    u.over_compression = u.compression > c.compression;
  }
  if (c.has_tension) {
    u.UT = r4(d(u.tension) / d(c.tension));
    u.over_tension = u.tension > c.tension;
  } else {
    u.tension_without_capacity = u.tension > 0;
  }
  if (c.has_lateral) {
    u.UL = r4(d(u.lateral) / d(c.lateral));
    u.over_lateral = u.lateral > c.lateral;
  }
  return u;
}

namespace {

/// Whether one limit state's kind of use (ratio `a` against capacity
/// `given_a`, load `la`) governs another's.
bool governs(bool given_a, float a, float la, bool given_b, float b, float lb) {
  // A given capacity outranks a missing one whatever the loads. Between two given, 90 on 100 (0.9)
  // governs 120 on 150 (0.8); a tie keeps the earlier state.
  if (given_a != given_b) return given_a;
  return given_a ? a > b : la > lb;
}

}  // namespace

PileUse pile_use(const ProblemResults& r, int i, int j) {
  if (r.states.empty()) return pile_use(*r.piles, *r.lateral, *r.capacities, i, j);
  PileUse u;
  bool first = true;
  for (const StateEnvelope& st : r.states) {
    const PileUse s = pile_use(*st.piles, *st.lateral, *r.capacities, i, j, st.state);
    PileCapacity& c = u.capacity;
    // The first state is taken outright, so SC is set even where the load is zero and no capacity
    // is given.
    if (first || governs(s.capacity.has_compression, s.UC, s.compression, c.has_compression, u.UC,
                         u.compression)) {
      u.compression = s.compression, u.KC = s.KC, u.UC = s.UC, u.SC = s.SC;
      u.over_compression = s.over_compression;
      c.compression = s.capacity.compression, c.has_compression = s.capacity.has_compression;
    }
    if (first || governs(s.capacity.has_tension, s.UT, s.tension, c.has_tension, u.UT, u.tension)) {
      u.tension = s.tension, u.KT = s.KT, u.UT = s.UT, u.ST = s.ST;
      u.over_tension = s.over_tension;
      c.tension = s.capacity.tension, c.has_tension = s.capacity.has_tension;
    }
    if (first || governs(s.capacity.has_lateral, s.UL, s.lateral, c.has_lateral, u.UL, u.lateral)) {
      u.lateral = s.lateral, u.KL = s.KL, u.UL = s.UL, u.SL = s.SL;
      u.over_lateral = s.over_lateral;
      c.lateral = s.capacity.lateral, c.has_lateral = s.capacity.has_lateral;
    }
    // Gathered from every state, since one without a tension capacity loses in governs to one with
    // it.
    u.tension_without_capacity = u.tension_without_capacity || s.tension_without_capacity;
    first = false;
  }
  // A pile in tension with a capacity in one limit state but none in
  // another is said to be so only where it has none.
  if (u.capacity.has_tension && u.over_tension) u.tension_without_capacity = false;
  return u;
}

}  // namespace pilefoot
