#ifndef PILEFOOT_ANALYSIS_BATCH_H_
#define PILEFOOT_ANALYSIS_BATCH_H_

#include <memory>

#include "analysis/engine.h"

namespace pilefoot {

/// Whether this build and this processor run the AVX2 kernels.
bool batch_avx2_available();

/// Four cases side by side, with the AVX2 kernels or the baseline ones.
std::unique_ptr<CaseEngine> make_batch_engine(bool avx2);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_BATCH_H_
