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

/// The table, at [static_cast<int>(kind)].
const std::array<KindInfo, kKindCount>& load_kinds();
inline const KindInfo& kind_info(Kind k) { return load_kinds()[static_cast<int>(k)]; }
inline std::string_view kind_name(Kind k) { return kind_info(k).name; }
inline bool is_permanent(Kind k) { return kind_info(k).permanent; }

/// The kind named `name` exactly (case and all), if any.
std::optional<Kind> find_kind(std::string_view name);
/// The known kind nearest to an unknown `name` ("dc" gives "DC"), or "".
std::string nearest_kind(std::string_view name);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_LOAD_KINDS_H_
