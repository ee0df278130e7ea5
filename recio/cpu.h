#ifndef PILEFOOT_RECIO_CPU_H_
#define PILEFOOT_RECIO_CPU_H_

// What the processor offers beyond the x86-64 baseline, asked once at start.

namespace pilefoot {

/// SSE4.1, BMI1 and BMI2: the card fields read in one load and the report
/// numbers encoded four at a time need them; without them the same results
/// come a column at a time.
extern const bool kByteVectors;

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CPU_H_
