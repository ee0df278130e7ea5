#ifndef PILEFOOT_ANALYSIS_LANES_H_
#define PILEFOOT_ANALYSIS_LANES_H_

// Values side by side: four load cases of a batch, or four or eight piles or
// sections of one case.  The compiler's vector types give element-wise IEEE
// operations, the same in every lane as the scalar ones (the build forbids
// contraction); a conversion from double to single rounds to nearest, as the
// scalar cast does.

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pilefoot::lanes {

typedef double F64 __attribute__((vector_size(32)));
typedef float F32 __attribute__((vector_size(16)));
typedef int I32 __attribute__((vector_size(16)));
typedef float F32x8 __attribute__((vector_size(32)));  ///< eight piles of one case
typedef int I32x8 __attribute__((vector_size(32)));

constexpr int kWidth = 4;

#define PILEFOOT_LANES_INLINE [[gnu::always_inline]] inline

#if defined(__x86_64__)
/// d() of every lane: one instruction, where GCC 12 makes four of the
/// portable conversion.  AVX2 code, for the batched engine's kernels.
[[gnu::target("avx2")]] PILEFOOT_LANES_INLINE F64 d(F32 x) {
  return reinterpret_cast<F64>(_mm256_cvtps_pd(reinterpret_cast<__m128>(x)));
}
/// r4() of every lane, rounding to nearest as the scalar cast does.
[[gnu::target("avx2")]] PILEFOOT_LANES_INLINE F32 r4(F64 x) {
  return __builtin_convertvector(x, F32);
}
#endif

/// |x| of every lane: the sign bit cleared, as fabs does.
PILEFOOT_LANES_INLINE F32 magnitude(F32 x) {
  return reinterpret_cast<F32>(reinterpret_cast<I32>(x) & 0x7fffffff);
}

/// Rows become columns: lane k of out[i] is lane i of in[k].
PILEFOOT_LANES_INLINE void transpose(const F32* in, F32* out) {
  const F32 t0 = __builtin_shufflevector(in[0], in[1], 0, 4, 1, 5);
  const F32 t1 = __builtin_shufflevector(in[0], in[1], 2, 6, 3, 7);
  const F32 t2 = __builtin_shufflevector(in[2], in[3], 0, 4, 1, 5);
  const F32 t3 = __builtin_shufflevector(in[2], in[3], 2, 6, 3, 7);
  out[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
  out[1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
  out[2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
  out[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

}  // namespace pilefoot::lanes

#endif  // PILEFOOT_ANALYSIS_LANES_H_
