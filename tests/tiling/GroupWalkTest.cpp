// The node arena both group walks share: links both ways, the walks' continuations, growth.
#include "tiling/GroupWalk.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

TEST(NodeArena, LinksBothWaysAndKnowsTheWalksContinuations) {
  NodeArena arena(3);
  EXPECT_EQ(arena.Add(+1, 0), 0);
  EXPECT_EQ(arena.Add(+1, 2), 1);
  EXPECT_EQ(arena.Add(-1, 1), 2);
  EXPECT_EQ(arena.Neighbour(0, 1), -1);
  EXPECT_EQ(arena.NeighbourEdge(0, 1), -1);
  arena.Connect(0, 1, 2, 0);
  EXPECT_EQ(arena.Neighbour(0, 1), 2);
  EXPECT_EQ(arena.NeighbourEdge(0, 1), 0);
  EXPECT_EQ(arena.Neighbour(2, 0), 0);
  EXPECT_EQ(arena.NeighbourEdge(2, 0), 1);
  // Walking over edge 1 of node 0 arrives at node 2 as its edge 0, and goes on with
  // edge (direction * s + 0) mod 3 of node 2, whose direction is -1.
  const int over = arena.Offset(0, 1);
  EXPECT_EQ(arena.Next(over, 0), arena.Offset(2, 2));
  EXPECT_EQ(arena.Next(over, 1), arena.Offset(2, 1));
  // An unlinked edge leads to the sentinel, which leads to itself.
  EXPECT_EQ(arena.Next(arena.Offset(1, 0), 0), NodeArena::kSentinel);
  EXPECT_EQ(arena.Next(NodeArena::kSentinel, 1), NodeArena::kSentinel);
  // Growing keeps what was linked.
  for (int i = 0; i < 1000; ++i) arena.Add(+1, 0);
  EXPECT_EQ(arena.Neighbour(2, 0), 0);
  EXPECT_EQ(arena.Size(), 1003);
}

}  // namespace
}  // namespace velquora
