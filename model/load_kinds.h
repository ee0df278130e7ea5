#ifndef PILEFOOT_MODEL_LOAD_KINDS_H_
#define PILEFOOT_MODEL_LOAD_KINDS_H_

// The kinds of load of AASHTO LRFD 3.3.2, each a name as the engineer writes
// it, what it means, and whether it is permanent (all its loads act in every
// case, with one factor chosen between a maximum and a minimum) or
// transient (one of its loads at a time, or none).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pilefoot {

/// The kinds in the table's order: the permanent ones, then the transient.
/// Every listing of kinds (a case in words, the findings) follows it.
// clang-format off
enum class Kind : unsigned char {
  DC, DW, DD, EH, EV, ES, EL, PS, CR, SH,                              // permanent
  LL, BR, CE, PL, LS, WA, WS, WL, FR, TU, TG, SE, EQ, BL, IC, CT, CV,  // transient
};
// clang-format on
constexpr int kKindCount = 27;

struct KindInfo {
  std::string_view name;     ///< as written in a problem file: "DC"
  std::string_view meaning;  ///< one line, for the docs and messages
  bool permanent;
};

/// The table, at [static_cast<int>(kind)], in the order of the enum.
inline constexpr std::array<KindInfo, kKindCount> kLoadKinds = {{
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
inline const std::array<KindInfo, kKindCount>& load_kinds() { return kLoadKinds; }

/// The kinds' names in order, ending with nullptr: the words a problem
/// file's `kind` may be.
inline constexpr auto kKindNames = [] {
  std::array<const char*, kKindCount + 1> n{};
  for (int k = 0; k < kKindCount; ++k) n[k] = kLoadKinds[k].name.data();
  return n;
}();
inline const KindInfo& kind_info(Kind k) { return load_kinds()[static_cast<int>(k)]; }
inline std::string_view kind_name(Kind k) { return kind_info(k).name; }
inline bool is_permanent(Kind k) { return kind_info(k).permanent; }

/// The old arrays' kinds, where a combination keyed by kind takes them:
/// [problem.dead] is DC, each live-load set LL, each Group II case WS and
/// each Group III case WL.
inline constexpr Kind kGroup2Kind = Kind::WS;
inline constexpr Kind kGroup3Kind = Kind::WL;

/// The kind named `name` exactly (case and all), if any.
std::optional<Kind> find_kind(std::string_view name);
/// The known kind nearest to an unknown `name` ("dc" gives "DC"), or "".
std::string nearest_kind(std::string_view name);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_LOAD_KINDS_H_
