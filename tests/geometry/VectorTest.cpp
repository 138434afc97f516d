// The owning vector: deep copies, count-keyed reuse of the array on assignment.
#include "geometry/Vector.h"

#include <gtest/gtest.h>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"

namespace velquora {
namespace {

TEST(Vector, ConstructionAndDestruction) {
  Vector<double> empty;
  EXPECT_EQ(empty.data, nullptr);
  EXPECT_EQ(empty.count, 0);
  Vector<Isometry> three(3);
  EXPECT_EQ(three.count, 3);
  // The elements of a new vector are default-constructed, so they are zero maps and not
  // identities.
  EXPECT_EQ(three.data[2].a, (Point{0.0, 0.0}));
}

TEST(Vector, CopiesAreDeep) {
  Vector<int> a(3);
  a.data[0] = 1, a.data[1] = 2, a.data[2] = 3;
  Vector<int> b(a);
  EXPECT_NE(b.data, a.data);
  // Each vector owns its array. If the copy shared it, this write would show up in a.
  b.data[1] = 20;
  EXPECT_EQ(a.data[1], 2);
  EXPECT_EQ(b.data[2], 3);
}

TEST(Vector, AssignmentReusesTheArrayOnlyWhenCountsAreEqual) {
  Vector<Point> target(2);
  Point* const original = target.data;
  Vector<Point> same(2);
  same.data[0] = {1.0, 2.0};
  same.data[1] = {3.0, 4.0};
  target = same;
  // With equal counts the elements are copied into the existing array, so pointers into it stay
  // valid.
  EXPECT_EQ(target.data, original);
  EXPECT_EQ(target.data[1], (Point{3.0, 4.0}));

  Vector<Point> longer(5);
  for (int i = 0; i < 5; ++i) longer.data[i] = {double(i), 0.0};
  // The count changes from 2 to 5, so target needs another array, and it must not be the source's
  // own.
  target = longer;
  EXPECT_EQ(target.count, 5);
  EXPECT_NE(target.data, longer.data);
  EXPECT_EQ(target.data[4], (Point{4.0, 0.0}));

  target = Vector<Point>();
  EXPECT_EQ(target.count, 0);
  EXPECT_EQ(target.data, nullptr);
}

TEST(Vector, AdoptsAnArrayTheUserAllocated) {
  Vector<int> v;
  // The vector becomes the owner, so the test does not delete the array. The count has to be set
  // along with the pointer, because copying relies on it.
  v.data = new int[4]();
  v.count = 4;
  v.data[3] = 7;
  const Vector<int> copy(v);
  EXPECT_EQ(copy.data[3], 7);
}

}  // namespace
}  // namespace velquora
