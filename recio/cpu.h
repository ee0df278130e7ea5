#ifndef PILEFOOT_RECIO_CPU_H_
#define PILEFOOT_RECIO_CPU_H_

// What the processor offers beyond the x86-64 baseline: the one probe, asked
// once at start, for every fast path of the program.

namespace pilefoot {

struct Processor {
  /// SSE4.1, BMI1 and BMI2: the card fields read in one load and the report
  /// numbers encoded four at a time need them; without them the same
  /// results come a column at a time.  (The cards' lines, found sixteen
  /// bytes at a time with SSE2, which every x86-64 has, follow the same
  /// switch.)
  bool byte_vectors = false;
  /// AVX2: the batched case engine, four cases side by side.
  bool avx2 = false;
};

/// What this processor has.
const Processor& processor();

/// The fast paths in use: the processor's, until use_plain_paths().
/// byte_vectors_on is read where a field is decoded or a number encoded.
extern bool byte_vectors_on;
bool avx2_in_use();

/// Every plain path from now on (PILEFOOT_ENGINE=plain): the fields, the
/// numbers and the case engine as the formulas read.  Called before any
/// thread starts.
void use_plain_paths();

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CPU_H_
