#include "analysis/cap_checks.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {}  // namespace
}  // namespace pilefoot
