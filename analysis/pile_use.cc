#include "analysis/pile_use.h"

#include "analysis/real.h"

namespace pilefoot {

PileUse pile_use(const PileEnvelope& piles, const LateralEnvelope& lateral,
                 const Capacities& capacities, int i, int j) {
  PileUse u;
  u.capacity = capacities.of_row(i);
  const PileCapacity& c = u.capacity;
  if (piles.KMAX[i][j] && piles.PMAX[i][j] > 0) {
    u.compression = piles.PMAX[i][j];
    u.KC = piles.KMAX[i][j];
  }
  if (piles.KMIN[i][j] && piles.PMIN[i][j] < 0) {
    u.tension = -piles.PMIN[i][j];
    u.KT = piles.KMIN[i][j];
  }
  u.lateral = lateral.piles ? lateral.piles->H[i][j] : lateral.HPILE;
  u.KL = lateral.piles ? lateral.piles->K[i][j] : lateral.KHPILE;
  if (c.has_compression) {
    u.UC = r4(d(u.compression) / d(c.compression));
    u.over_compression = u.compression > c.compression;
  }
  if (c.has_tension) {
    u.UT = r4(d(u.tension) / d(c.tension));
    u.over_tension = u.tension > c.tension;
  } else {
    u.tension_without_capacity = u.tension > 0;
  }
  if (c.has_lateral) {
    u.UL = r4(d(u.lateral) / d(c.lateral));
    u.over_lateral = u.lateral > c.lateral;
  }
  return u;
}

}  // namespace pilefoot
