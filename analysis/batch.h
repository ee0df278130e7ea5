#ifndef PILEFOOT_ANALYSIS_BATCH_H_
#define PILEFOOT_ANALYSIS_BATCH_H_

#include <memory>

#include "analysis/engine.h"

namespace pilefoot {

/// Whether this build and this processor run the batched engine: an x86-64
/// processor with AVX2.
bool batch_engine_available();

/// Four cases side by side; only where batch_engine_available().
std::unique_ptr<CaseEngine> make_batch_engine();

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_BATCH_H_
