#include "analysis/cap_resistance.h"

#include <gtest/gtest.h>
