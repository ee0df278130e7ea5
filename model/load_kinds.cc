#include "model/load_kinds.h"

#include <vector>

#include "model/problem_file.h"

namespace pilefoot {

const std::array<KindInfo, kKindCount>& load_kinds() {
  // In the order of the enum; a test holds the two together.
  static const std::array<KindInfo, kKindCount> table = {{
      {"DC", "dead load of structural components and nonstructural attachments", true},
      {"DW", "dead load of wearing surfaces and utilities", true},
      {"DD", "downdrag force", true},
      {"EH", "horizontal earth pressure load", true},
      {"EV", "vertical pressure from dead load of earth fill", true},
      {"ES", "earth surcharge load", true},
      {"EL", "miscellaneous locked-in force effects from the construction process", true},
      {"PS", "secondary forces from post-tensioning", true},
      {"CR", "force effects due to creep", true},
      {"SH", "force effects due to shrinkage", true},
      {"LL", "vehicular live load", false},
      {"BR", "vehicular braking force", false},
      {"CE", "vehicular centrifugal force", false},
      {"PL", "pedestrian live load", false},
      {"LS", "live load surcharge", false},
      {"WA", "water load and stream pressure", false},
      {"WS", "wind load on structure", false},
      {"WL", "wind on live load", false},
      {"FR", "friction load", false},
      {"TU", "force effect due to uniform temperature", false},
      {"TG", "force effect due to temperature gradient", false},
      {"SE", "force effect due to settlement", false},
      {"EQ", "earthquake load", false},
      {"BL", "blast loading", false},
      {"IC", "ice load", false},
      {"CT", "vehicular collision force", false},
      {"CV", "vessel collision force", false},
  }};
  return table;
}

std::optional<Kind> find_kind(std::string_view name) {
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
