#include "analysis/cap_checks.h"

#include <gtest/gtest.h>
