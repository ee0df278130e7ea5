#include "analysis/cap_resistance.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {}  // namespace
}  // namespace pilefoot
