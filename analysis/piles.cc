#include "analysis/piles.h"

#include <cstdlib>
#include <string_view>

#include "analysis/real.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
void pile_loop(const Problem& p, const PileGroup& g, const LoadCase& c, float COEFY, float COEFX,
               float PAVG, PileLoads& loads, PileEnvelope& e) {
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
      const float P = r4((d(COEFY) * YPILE[j] + d(PAVG)) - CX);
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

#if defined(__x86_64__)
// The later cases with AVX2, four piles at a time, chosen at run time where
// the processor has it (PILEFOOT_ENGINE=plain keeps the plain loop).  The
// lanes give the plain loop's bits:
//  - a load is (COEFY*Y + PAVG) - CX on doubles, rounded once to single: the
//    vector multiply, add and subtract are the scalar IEEE operations (the
//    build forbids contraction and no intrinsic here fuses), and the vector
//    conversion rounds to nearest as the scalar cast does;
//  - the row total is summed lane after lane, in pile order, rounded after
//    each addition, from the loads widened exactly;
//  - the envelope tests take the sign of r4(d(PMAX) - d(P)); the lanes
//    subtract in single precision, and a difference of two singles rounded
//    once to single equals it rounded first to double and then to single
//    (double has more than twice single's bits plus two), so its sign and
//    NaN-ness are the same; "not >= 0, or unordered" and ">= 0, ordered" are
//    the scalar tests.
[[gnu::target("avx2")]] void later_case_avx2(const Problem& p, const PileGroup& g,
                                             const LoadCase& c, float COEFY, float COEFX,
                                             float PAVG, PileLoads& loads, PileEnvelope& e) {
  const int code = c.code();
  const __m256d cy = _mm256_set1_pd(d(COEFY));
  const __m256d pavg = _mm256_set1_pd(d(PAVG));
  const __m128 zero = _mm_setzero_ps();
  const __m128 codes = _mm_castsi128_ps(_mm_set1_epi32(code));
  const int NROW = p.NROW;
  for (int i = 1; i <= NROW; ++i) {
    const double* YPILE = g.YPILE_WIDE[i];
    float* PLOAD = loads.PLOAD[i];
    float* PMAX = e.PMAX[i];
    float* PMIN = e.PMIN[i];
    int* KMAX = e.KMAX[i];
    int* KMIN = e.KMIN[i];
    const double CX = d(COEFX) * d(g.XROW[i]);
    const __m256d cx = _mm256_set1_pd(CX);
    const int NPILE = p.NPILE[i];
    float PROW = 0;
    int j = 1;
    for (; j + 3 <= NPILE; j += 4) {
      const __m256d t =
          _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(cy, _mm256_loadu_pd(YPILE + j)), pavg), cx);
      const __m128 P = _mm256_cvtpd_ps(t);
      _mm_storeu_ps(PLOAD + j, P);
      PROW = r4(d(PROW) + d(PLOAD[j]));
      PROW = r4(d(PROW) + d(PLOAD[j + 1]));
      PROW = r4(d(PROW) + d(PLOAD[j + 2]));
      PROW = r4(d(PROW) + d(PLOAD[j + 3]));
      const __m128 mx = _mm_loadu_ps(PMAX + j);
      const __m128 up = _mm_cmp_ps(_mm_sub_ps(mx, P), zero, _CMP_NGE_UQ);
      _mm_storeu_ps(PMAX + j, _mm_blendv_ps(mx, P, up));
      float* km = reinterpret_cast<float*>(KMAX + j);
      _mm_storeu_ps(km, _mm_blendv_ps(_mm_loadu_ps(km), codes, up));
      const __m128 mn = _mm_loadu_ps(PMIN + j);
      const __m128 down = _mm_cmp_ps(_mm_sub_ps(mn, P), zero, _CMP_GE_OQ);
      _mm_storeu_ps(PMIN + j, _mm_blendv_ps(mn, P, down));
      float* kn = reinterpret_cast<float*>(KMIN + j);
      _mm_storeu_ps(kn, _mm_blendv_ps(_mm_loadu_ps(kn), codes, down));
    }
    for (; j <= NPILE; ++j) {  // the piles left over, as the plain loop
      const float P = r4((d(COEFY) * YPILE[j] + d(PAVG)) - CX);
      PLOAD[j] = P;
      PROW = r4(d(PROW) + d(P));
      fold(P, code, PMAX[j], PMIN[j], KMAX[j], KMIN[j]);
    }
    loads.PROW[i] = PROW;
  }
}

bool use_avx2() {
  const char* engine = std::getenv("PILEFOOT_ENGINE");
  if (engine && std::string_view(engine) == "plain") return false;
  return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

void init_pile_envelope(const Problem& p, PileEnvelope& e) {
  for (int i = 1; i <= p.NROW; ++i) {
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      e.PMAX[i][j] = -999999.0f;
      e.PMIN[i][j] = 999999.0f;
      e.KMAX[i][j] = 0;
      e.KMIN[i][j] = 0;
    }
  }
}

void pile_reactions(const Problem& p, const PileGroup& g, const Resultants& r, const LoadCase& c,
                    bool sets_envelope, PileLoads& loads, PileEnvelope& e) {
  const float MXF = r4((d(c.T.TMX) + d(r.DLT.TMX)) * d(c.FACT));
  const float MYF = r4((d(c.T.TMY) + d(r.DLT.TMY)) * d(c.FACT));
  const float COEFY = r4((d(MXF) * d(g.SXX) + d(MYF) * d(g.SXY)) / d(g.DET));
  const float COEFX = r4((d(MYF) * d(g.SYY) + d(MXF) * d(g.SXY)) / d(g.DET));
  const float PAVG = r4(((d(c.T.TP) + d(r.DLT.TP)) * d(c.FACT)) / d(g.NPTOT));
  if (sets_envelope) {
    pile_loop<true>(p, g, c, COEFY, COEFX, PAVG, loads, e);
    return;
  }
#if defined(__x86_64__)
  static const bool avx2 = use_avx2();
  if (avx2) {
    later_case_avx2(p, g, c, COEFY, COEFX, PAVG, loads, e);
    return;
  }
#endif
  pile_loop<false>(p, g, c, COEFY, COEFX, PAVG, loads, e);
}

}  // namespace pilefoot
