/*
 * Reads the environment into one struct: an unset variable counts as empty text, and a switch
 * turns on only for the exact text "1" or "plain", so "true" leaves it off.
 */
#include "app/environment.h"

#include <cstdlib>
#include <string_view>

#include "recio/clock.h"

namespace pilefoot {

Environment read_environment() {
  const auto text = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  Environment env;
  env.legacy_sections = text("PILEFOOT_LEGACY_SECTIONS") == "1";
  env.pile_capacity = text("PILEFOOT_PILE_CAPACITY");
  env.plain_engine = text("PILEFOOT_ENGINE") == "plain";
  env.summary = text("PILEFOOT_SUMMARY") == "1";
  env.source_date_epoch = parse_epoch(std::getenv("SOURCE_DATE_EPOCH"));
  return env;
}

}  // namespace pilefoot
