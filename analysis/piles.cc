#include "analysis/piles.h"

#include "analysis/formulas.h"
#include "analysis/real.h"

namespace pilefoot {
namespace {

/// A later case's load P folded into one pile's envelope.  The tests go
/// through the rounded difference, as the ties depend on it: a new maximum
/// must exceed the stored one (a difference that is not a number replaces it
/// too), a new minimum may equal it.  A load strictly inside the envelope
/// gives a difference of the safe sign whatever the rounding, so only the
/// others need it.
inline void fold(float P, int code, float& PMAX, float& PMIN, int& KMAX, int& KMIN) {
  if (!(PMAX > P)) {
    const float DMAX = r4(d(PMAX) - d(P));
    if (!(DMAX >= 0)) {  // negative, or not a number
      PMAX = P;
      KMAX = code;
    }
  }
  if (!(PMIN < P)) {
    const float DMIN = r4(d(PMIN) - d(P));
    if (DMIN >= 0) {
      PMIN = P;
      KMIN = code;
    }
  }
}

template <bool kSetsEnvelope>
void pile_loop(const Problem& p, const PileGroup& g, const LoadCase& c, const PileCoefficients& k,
               PileLoads& loads, PileEnvelope& e) {
  const float COEFY = k.COEFY;
  const float COEFX = k.COEFX;
  const float PAVG = k.PAVG;
  const int code = c.code();
  const int NROW = p.NROW;
  for (int i = 1; i <= NROW; ++i) {
    const double* YPILE = g.YPILE_WIDE[i];
    float* PLOAD = loads.PLOAD[i];
    float* PMAX = e.PMAX[i];
    float* PMIN = e.PMIN[i];
    // COEFX*XROW is the same double product for every pile of the row.
    const double CX = d(COEFX) * d(g.XROW[i]);
    // Held apart: a store through KMAX or KMIN could otherwise be taken to
    // change the count, reread at every pile.
    const int NPILE = p.NPILE[i];
    float PROW = 0;
    // Two piles a turn: the body is short and branchy, and unrolling halves
    // the loop's own count-and-jump per pile.
#pragma GCC unroll 2
    for (int j = 1; j <= NPILE; ++j) {
      const float P = formulas::pile_load(d(COEFY), d(PAVG), YPILE[j], CX);
      PLOAD[j] = P;
      PROW = r4(d(PROW) + d(P));

      if (kSetsEnvelope) {  // whatever the load, NaN included
        PMAX[j] = P;
        PMIN[j] = P;
        e.KMAX[i][j] = code;
        e.KMIN[i][j] = code;
        continue;
      }
      fold(P, code, PMAX[j], PMIN[j], e.KMAX[i][j], e.KMIN[i][j]);
    }
    loads.PROW[i] = PROW;
  }
}

}  // namespace

void init_pile_envelope(const Problem& p, PileEnvelope& e) {
  for (int i = 1; i <= p.NROW; ++i) {
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      e.PMAX[i][j] = kPMAXStart;
      e.PMIN[i][j] = kPMINStart;
      e.KMAX[i][j] = 0;
      e.KMIN[i][j] = 0;
    }
  }
}

PileCoefficients pile_coefficients(const PileGroup& g, const Resultants& r, const LoadCase& c) {
  PileCoefficients k;
  formulas::pile_coefficients(g, r, c.T.TMX, c.T.TMY, c.T.TP, c.FACT, k.COEFY, k.COEFX, k.PAVG);
  return k;
}

void pile_reactions(const Problem& p, const PileGroup& g, const Resultants& r, const LoadCase& c,
                    bool sets_envelope, PileLoads& loads, PileEnvelope& e) {
  const PileCoefficients k = pile_coefficients(g, r, c);
  if (sets_envelope)
    pile_loop<true>(p, g, c, k, loads, e);
  else
    pile_loop<false>(p, g, c, k, loads, e);
}

}  // namespace pilefoot
