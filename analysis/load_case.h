#ifndef PILEFOOT_ANALYSIS_LOAD_CASE_H_
#define PILEFOOT_ANALYSIS_LOAD_CASE_H_

#include "analysis/resultants.h"
#include "model/problem.h"

namespace pilefoot {

/// Whether the running case is the first of its group in the problem: its
/// walk sets the group's section envelopes, every later case's compares.
enum class Pass { kFirst = 1, kLater = 2 };  // IPASS

/// The load case being analysed: which it is, its factor, and its loads.
struct LoadCase {
  int IGRP = 0;  ///< load group: 1 Group I, 2 Group II, 3 Group III
  Pass IPASS = Pass::kFirst;
  float FACT = 0;             ///< load factor of the group, dead load included
  int LLSET = 0;              ///< live-load set, 0 in Group II
  int KCASE = 0;              ///< case within the group, 0 in Group I
  Totals T;                   ///< totals of the case's own loads, no dead load, not factored
  float CP[kMaxCols + 1]{};   ///< column axial loads, dead load included, not factored
  float CMY[kMaxCols + 1]{};  ///< column moments about the transverse axis, likewise
  float CHX[kMaxCols + 1]{};  ///< column horizontal forces along x, likewise
  /// Column moments about the long axis and horizontal forces across,
  /// likewise: formed only where a combination forms the case (the cap's
  /// checks read them).  The groups' sequencer leaves them; the cap's walk
  /// forms them from the sets the case names.
  float CMX[kMaxCols + 1]{};
  float CHY[kMaxCols + 1]{};
  float HXT = 0;  ///< the horizontal forces along x of all columns, likewise
  float HYT = 0;  ///< and across: the piles' horizontal share

  /// The case code: the live-load set, the group and the case, each in a
  /// field of its own (a case up to 99), so that every case has its own.
  int code() const { return LLSET * kCodeSet + IGRP * kCodeGroup + KCASE; }
  static constexpr int kCodeSet = 1000, kCodeGroup = 100;
};

/// A group case's code read back.
struct GroupCase {
  int set = 0, group = 0, kase = 0;
};
inline GroupCase group_case(int code) {
  return {code / LoadCase::kCodeSet, code / LoadCase::kCodeGroup % 10, code % LoadCase::kCodeGroup};
}

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_LOAD_CASE_H_
