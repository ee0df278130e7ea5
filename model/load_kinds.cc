/*
 * Looks up load kinds by name in the one table, exactly or by nearest spelling.
 */
#include "model/load_kinds.h"

#include <vector>

#include "model/problem_file.h"

namespace pilefoot {

std::optional<Kind> find_kind(std::string_view name) {
  // The place found is cast to the enum, so both must share one order.
  for (int k = 0; k < kKindCount; ++k)
    if (load_kinds()[k].name == name) return static_cast<Kind>(k);
  return std::nullopt;
}

std::string nearest_kind(std::string_view name) {
  std::vector<std::string_view> names;
  for (const KindInfo& k : load_kinds()) names.push_back(k.name);
  return nearest_key(name, names);
}

}  // namespace pilefoot
