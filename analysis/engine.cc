/*
 * Runs load cases one at a time into the pile and section envelopes, and chooses between this
 * engine and the batched one. Call start before add, which works through the pointers start stores
 * and folds into the envelopes it resets.
 */
#include "analysis/engine.h"

#include "analysis/batch.h"
#include "analysis/piles.h"

namespace pilefoot {
namespace {

/// Each case as it comes: its pile loads, then its walk.
class PlainEngine final : public CaseEngine {
 public:
  void start(const Problem& p, const PileGroup& g, const Resultants& r, const SectionPlan& plan,
             Envelopes& e) override {
    p_ = &p;
    g_ = &g;
    r_ = &r;
    plan_ = &plan;
    e_ = &e;
    init_pile_envelope(p, e.piles);
    e.sections = SectionEnvelopes{};
  }
  void add(const LoadCase& c, bool sets_piles) override {
    // Fills loads_, which the walk below reads, so the two calls keep this order.
    pile_reactions(*p_, *g_, *r_, c, sets_piles, loads_, e_->piles);
    walk_case(*p_, *r_, *plan_, c, loads_, e_->sections);
  }
  // Nothing is pending, as add folds each case at once.
  void finish() override {}

 private:
  const Problem* p_ = nullptr;
  const PileGroup* g_ = nullptr;
  const Resultants* r_ = nullptr;
  const SectionPlan* plan_ = nullptr;
  Envelopes* e_ = nullptr;
  PileLoads loads_;
};

}  // namespace

std::unique_ptr<CaseEngine> make_case_engine(EngineKind kind) {
  if (kind == EngineKind::kBatched && batch_engine_available()) return make_batch_engine();
  return std::make_unique<PlainEngine>();
}

}  // namespace pilefoot
