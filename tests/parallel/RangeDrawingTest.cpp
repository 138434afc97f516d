// Lists drawn in ranges on the pool: the same picture as drawn on the calling thread.
#include "parallel/RangeDrawing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "graphics/SoftwareTarget.h"
#include "parallel/WorkerPool.h"
#include "tiling/RecordingTarget.h"

namespace velquora {
namespace {

constexpr int kItems = 3000;

// Item i: a colour change, a long antialiased line across much of the picture and a
// point, the colour put back afterwards; blending makes the order of the lines show in
// the picture.
void DrawItems(DrawTarget& g, int begin, int end) {
  for (int i = begin; i < end; ++i) {
    const Color saved = g.GetColor();
    g.SetColor(MakeColor(i % 256, (i * 7) % 256, (i * 13) % 256));
    const double a = i * 0.0137;
    g.DrawLine(0.9 * std::cos(a), 0.9 * std::sin(a), -0.8 * std::sin(3 * a), 0.7 * std::cos(a));
    g.DrawPoint(0.5 * std::cos(2 * a), 0.5 * std::sin(a), 1 + i % 3);
    g.SetColor(saved);
  }
}

// A 300 x 300 picture of the unit window, drawing in white.
void Prepare(SoftwareTarget& g, bool antialias) {
  g.width = g.height = 300;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.SetAntialias(antialias);
  g.SetColor(MakeColor(255, 255, 255));
}

QImage Serial(bool antialias) {
  SoftwareTarget g;
  Prepare(g, antialias);
  DrawItems(g, 0, kItems);
  return g.Image().copy();
}

class Ranges : public ::testing::TestWithParam<int> {};

TEST_P(Ranges, DrawTheSamePictureAsTheCallingThread) {
  SetDrawingThreads(GetParam());
  for (const bool antialias : {false, true}) {
    SoftwareTarget g;
    Prepare(g, antialias);
    std::atomic<bool> threadsInRange{true};
    const bool drawn = DrawInRanges(g, kMinParallelWork, kItems,
                                    [&](DrawTarget& buffer, int begin, int end, int thread) {
                                      if (thread < 0 || thread >= DrawingThreads()) {
                                        threadsInRange = false;
                                      }
                                      DrawItems(buffer, begin, end);
                                    });
    EXPECT_EQ(drawn, GetParam() > 1);
    if (!drawn) DrawItems(g, 0, kItems);
    EXPECT_TRUE(threadsInRange);
    EXPECT_EQ(g.GetColor(), MakeColor(255, 255, 255));
    EXPECT_TRUE(g.Image() == Serial(antialias)) << (antialias ? "antialiased" : "plain");
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

// A check that says stop at an item in the middle of a range, at a range's first item
// and never: the items before it are drawn, in order, and none after; the check is asked
// on the calling thread for every item up to it, in order.
TEST_P(Ranges, EndWhereTheCheckSaysStop) {
  SetDrawingThreads(GetParam());
  const std::thread::id caller = std::this_thread::get_id();
  for (const int stop : {1234, 0, RangeStart(kItems, 4 * 8, 5), kItems}) {
    SoftwareTarget g;
    Prepare(g, true);
    std::vector<int> asked;
    bool onCaller = true;
    const ItemCheck keepGoing = [&](int item) {
      onCaller = onCaller && std::this_thread::get_id() == caller;
      asked.push_back(item);
      return item != stop;
    };
    const bool drawn = DrawInRanges(
        g, kMinParallelWork, kItems,
        [&](DrawTarget& buffer, int begin, int end, int) { DrawItems(buffer, begin, end); },
        &keepGoing);
    if (!drawn) continue;  // one thread: the caller's own loop asks
    SoftwareTarget serial;
    Prepare(serial, true);
    DrawItems(serial, 0, stop);
    EXPECT_TRUE(g.Image() == serial.Image()) << "stop at " << stop;
    EXPECT_TRUE(onCaller);
    std::vector<int> expected;
    for (int item = 0; item <= stop && item < kItems; ++item) expected.push_back(item);
    EXPECT_EQ(asked, expected) << "stop at " << stop;
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

// Items of wide lines, texts and, at two items, flood fills, which read the picture: the
// picture drawn in bands around them, the fills on the calling thread between, and the
// brush the fills leave behind the later texts.
void DrawItemsWithFills(DrawTarget& g, int begin, int end) {
  for (int i = begin; i < end; ++i) {
    const double a = i * 0.0137;
    if (i % 2 == 0) g.SetLineWidth(3);
    g.DrawLine(0.9 * std::cos(a), 0.9 * std::sin(a), -0.8 * std::sin(3 * a), 0.7 * std::cos(a));
    g.SetLineWidth(1);
    if (i % 100 == 0) g.DrawTextCentred(i % 200 == 0 ? "12" : "Ab", std::cos(a), std::sin(a));
    if (i == 1000 || i == 2000) g.FloodFill(0.97, i == 1000 ? -0.97 : 0.97);
  }
}

TEST_P(Ranges, DrawAroundTheCallsThatReadThePicture) {
  SetDrawingThreads(GetParam());
  for (const bool antialias : {false, true}) {
    SoftwareTarget serial;
    Prepare(serial, antialias);
    serial.Clear(MakeColor(0, 0, 0));  // not the lines' colour, which bounds the fills
    DrawItemsWithFills(serial, 0, kItems);
    SoftwareTarget g;
    Prepare(g, antialias);
    g.Clear(MakeColor(0, 0, 0));
    const bool drawn =
        DrawInRanges(g, kMinParallelWork, kItems, [&](DrawTarget& buffer, int begin, int end, int) {
          DrawItemsWithFills(buffer, begin, end);
        });
    EXPECT_EQ(drawn, GetParam() > 1);
    if (!drawn) DrawItemsWithFills(g, 0, kItems);
    EXPECT_TRUE(g.Image() == serial.Image()) << (antialias ? "antialiased" : "plain");
    EXPECT_EQ(g.BrushColor(), kFloodFillColor);
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

INSTANTIATE_TEST_SUITE_P(Threads, Ranges, ::testing::Values(1, 2, 4, 7, 16));

// Small work, a one-item list, a target that is not replayable (a recorder, a subclass of
// a back-end) and a pass started while another runs stay on the calling thread: nothing
// is drawn.
TEST(RangeDrawing, StaysOnTheCallingThreadWhereItMust) {
  SetDrawingThreads(4);
  SoftwareTarget g;
  int calls = 0;
  const RangeDrawer count = [&calls](DrawTarget&, int, int, int) { ++calls; };
  EXPECT_FALSE(DrawInRanges(g, kMinParallelWork - 1, 100, count));
  EXPECT_FALSE(DrawInRanges(g, kMinParallelWork, 1, count));
  test::RecordingTarget recorder;
  EXPECT_FALSE(DrawInRanges(recorder, kMinParallelWork, 100, count));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(recorder.calls.empty());
  struct Subclass : SoftwareTarget {};
  Subclass subclass;
  EXPECT_FALSE(DrawInRanges(subclass, kMinParallelWork, 100, count));

  std::atomic<int> nestedDrawn{0};
  EXPECT_TRUE(DrawInRanges(g, kMinParallelWork, 100, [&](DrawTarget&, int, int, int) {
    SoftwareTarget other;
    if (DrawInRanges(other, kMinParallelWork, 100, count)) ++nestedDrawn;
  }));
  EXPECT_EQ(nestedDrawn, 0);
  EXPECT_EQ(calls, 0);
  SetDrawingThreads(ConfiguredThreadCount());
}

}  // namespace
}  // namespace velquora
