#ifndef PILEFOOT_ANALYSIS_REAL_H_
#define PILEFOOT_ANALYSIS_REAL_H_

// The arithmetic of the analysis: every stored real is a single; every
// assignment is evaluated in double precision and rounded once when stored.
// A formula reads  X = r4(d(A) * d(B) + d(C))  -- operands widened by d(),
// the one rounding point r4() -- so that no compiler or flag can move it.

namespace pilefoot {

inline constexpr double d(float x) { return static_cast<double>(x); }
inline constexpr float r4(double x) { return static_cast<float>(x); }

/// The load factor of Groups II and III: the single nearest 0.8.
inline constexpr float kReducedFactor = 0.8f;

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_REAL_H_
