#include "analysis/cap_geometry.h"

#include <gtest/gtest.h>
