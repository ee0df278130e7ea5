#ifndef PILEFOOT_REPORT_SINK_H_
#define PILEFOOT_REPORT_SINK_H_

#include "analysis/envelopes.h"
#include "model/outcome.h"
#include "model/problem.h"

namespace pilefoot {

/// An output besides the printed report, told of every problem the run
/// ends: analysed, or abandoned or refused with the outcome that says why.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void analysed(const Problem& p, const Envelopes& e) = 0;
  virtual void abandoned(const Problem& p, Outcome why) = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_SINK_H_
