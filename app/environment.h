#ifndef PILEFOOT_APP_ENVIRONMENT_H_
#define PILEFOOT_APP_ENVIRONMENT_H_

// The environment variables the program heeds, read once at the start: no
// other part of it reads the environment.
//   PILEFOOT_LEGACY_SECTIONS=1      as --legacy-sections
//   PILEFOOT_PILE_CAPACITY=C[,T[,H]] as --pile-capacity, where it is not given
//   PILEFOOT_ENGINE=plain           the plain case engine
//   PILEFOOT_SUMMARY=1              as --summary (for the dialogue)
//   SOURCE_DATE_EPOCH=SECONDS       the date and time of the page headers

#include <ctime>
#include <optional>
#include <string>

namespace pilefoot {

struct Environment {
  bool legacy_sections = false;
  std::string pile_capacity;  ///< "" if not set
  bool plain_engine = false;
  bool summary = false;
  std::optional<std::time_t> source_date_epoch;
};

Environment read_environment();

}  // namespace pilefoot

#endif  // PILEFOOT_APP_ENVIRONMENT_H_
