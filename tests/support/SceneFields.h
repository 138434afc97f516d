// Field-by-field comparison of two scenes, doubles bit for bit (signs of zero included).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "scene/Scene.h"

namespace velquora {

// Comparing the bits instead of using == tells +0.0 from -0.0, and lets a NaN match a NaN with the
// same bits.
inline std::uint64_t BitsOf(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// `zeroSignsMatter` false compares +0 and -0 as equal (a JSON reader gives +0 for both).
inline void ExpectSameScene(const Scene& want, const Scene& got, bool zeroSignsMatter = true) {
  // With zeroSignsMatter false, only a zero `a` falls through to the plain ==, so -0.0 matches
  // 0.0; a nonzero `a` must still agree in every bit.
  const auto same = [&](double a, double b) {
    return zeroSignsMatter || a != 0.0 ? BitsOf(a) == BitsOf(b) : b == 0.0;
  };
  // EXPECT rather than ASSERT throughout, so one run reports each field that differs.
  EXPECT_EQ(want.p, got.p);
  EXPECT_EQ(want.q, got.q);
  EXPECT_EQ(want.lineThickness, got.lineThickness);
  EXPECT_EQ(want.truncationIndex, got.truncationIndex);
  EXPECT_EQ(want.antialias, got.antialias);
  EXPECT_EQ(want.driver, got.driver);
  EXPECT_TRUE(want.drawSettings == got.drawSettings);
  // EXPECT_TRUE alone would print only "false", so both values are streamed.
  EXPECT_TRUE(same(want.view.a.re, got.view.a.re)) << want.view.a.re << " " << got.view.a.re;
  EXPECT_TRUE(same(want.view.a.im, got.view.a.im)) << want.view.a.im << " " << got.view.a.im;
  EXPECT_TRUE(same(want.view.b.re, got.view.b.re)) << want.view.b.re << " " << got.view.b.re;
  EXPECT_TRUE(same(want.view.b.im, got.view.b.im)) << want.view.b.im << " " << got.view.b.im;
  EXPECT_EQ(want.view.orientation, got.view.orientation);
  EXPECT_TRUE(same(want.zoom, got.zoom)) << want.zoom << " " << got.zoom;
  EXPECT_EQ(want.renderer, got.renderer);
  EXPECT_TRUE(want.image == got.image)
      << want.image.path.toStdString() << " " << got.image.path.toStdString();
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(same(want.coefficients[k], got.coefficients[k]))
        << k << ": " << want.coefficients[k] << " " << got.coefficients[k];
  }
  // zeroSignsMatter does not reach this comparison; the motif's own == decides how zeros compare.
  EXPECT_TRUE(want.motif == got.motif);
}

}  // namespace velquora
