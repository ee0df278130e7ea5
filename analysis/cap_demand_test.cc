#include "analysis/cap_demand.h"

#include <gtest/gtest.h>
