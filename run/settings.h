#ifndef PILEFOOT_RUN_SETTINGS_H_
#define PILEFOOT_RUN_SETTINGS_H_

// What a run is told besides its files, from the command line and the
// environment (read once, at the start): the rules of the analysis, the date
// and time of its page headers, its threads.

#include "analysis/rules.h"
#include "recio/clock.h"

namespace pilefoot {

struct Settings {
  Rules rules;
  RunStamp stamp = run_stamp(std::nullopt);
  int jobs = 1;  ///< threads analysing the problems of a deck
};

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_SETTINGS_H_
