/*
 * Compares two vectors component by component, so a failure names the axis that is off.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace ws::testing_support {

inline void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace ws::testing_support
