// The piece buffer hands the target the very calls drawn into it, in order, to the bit.
#include "parallel/ReplayBuffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "graphics/LabelFont.h"
#include "graphics/SoftwareTarget.h"
#include "support/BandShapes.h"
#include "tiling/RecordingTarget.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

// The calls as the target sees them, GetColor (which the buffer answers itself) aside.
std::vector<Call> Drawn(const RecordingTarget& g) {
  std::vector<Call> out;
  for (const Call& c : g.calls) {
    if (c.op != Op::GetColor) out.push_back(c);
  }
  return out;
}

void ExpectSameCalls(const std::vector<Call>& a, const std::vector<Call>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].op, b[i].op) << i;
    // Bit for bit: the signs of zeros and NaN payloads too.
    for (const auto& [x, y] : {std::pair{a[i].x1, b[i].x1}, std::pair{a[i].y1, b[i].y1},
                               std::pair{a[i].x2, b[i].x2}, std::pair{a[i].y2, b[i].y2}}) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)) << i;
    }
    EXPECT_EQ(a[i].size, b[i].size) << i;
    EXPECT_EQ(a[i].color, b[i].color) << i;
    EXPECT_EQ(a[i].text, b[i].text) << i;
    ASSERT_EQ(a[i].polygon.size(), b[i].polygon.size()) << i;
    for (std::size_t k = 0; k < a[i].polygon.size(); ++k) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i].polygon[k].x),
                std::bit_cast<std::uint64_t>(b[i].polygon[k].x));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i].polygon[k].y),
                std::bit_cast<std::uint64_t>(b[i].polygon[k].y));
    }
  }
}

// Chained and separate lines (zeros of both signs, NaN, an end that equals the next
// start only in value), points, colours read back and set, texts, widths, flood and
// polygon fills.
void DrawEverything(DrawTarget& g) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  g.SetColor(MakeColor(10, 20, 30));
  g.DrawLine(0.1, 0.2, 0.3, 0.4);
  g.DrawLine(0.3, 0.4, 0.5, 0.1);  // continues
  g.DrawLine(0.5, 0.1, -0.0, 0.0);
  g.DrawLine(0.0, 0.0, 0.2, 0.2);  // +0 after -0: a new stroke
  g.DrawLine(0.2, 0.2, nan, 0.5);
  g.DrawLine(nan, 0.5, 0.7, 0.7);
  const Color saved = g.GetColor();
  g.SetColor(MakeColor(200, 100, 50));
  g.DrawPoint(0.25, -0.5, 3);
  g.DrawLine(0.7, 0.7, 0.9, 0.9);  // after a point: its own stroke
  g.DrawTextCentred("3:1", 0.1, 0.1);
  g.SetColor(saved);
  g.SetLineWidth(4);
  g.DrawTextAt("[7]", -0.3, 0.3);
  g.DrawLine(-0.9, -0.9, 0.9, -0.9);
  g.Clear(MakeColor(1, 2, 3));
  g.FloodFill(0.0, 0.0);
  const WorldPoint face[4] = {{0.1, 0.1}, {0.4, -0.0}, {0.3, 0.5}, {-0.2, 0.3}};
  g.FillPolygon(face, 4);
  g.DrawLine(-0.2, 0.3, 0.0, 0.0);  // from the polygon's last point: its own stroke
  g.DrawPoint(1e300, -1e300, 1);
}

TEST(ReplayBuffer, ReplaysTheCallsDrawnIntoIt) {
  RecordingTarget direct;
  direct.SetColor(MakeColor(9, 9, 9));
  direct.calls.clear();
  DrawEverything(direct);

  RecordingTarget target;
  target.SetColor(MakeColor(9, 9, 9));
  target.calls.clear();
  ReplayBuffer buffer;
  buffer.Start(target);
  DrawEverything(buffer);
  EXPECT_FALSE(buffer.DrawWholeArc(WholeArc{})) << "whole arcs are declined, as raster targets do";
  EXPECT_TRUE(target.calls.size() == 1 && target.calls[0].op == Op::GetColor)
      << "only the colour is read from the target while drawing";
  target.calls.clear();
  buffer.Replay(target);
  ExpectSameCalls(Drawn(target), Drawn(direct));
}

// A line that starts where the previous one ended in x or in y alone is a line of its
// own: joined to the stroke, it would be drawn from the previous end instead. Checked
// on the calls replayed and on the picture, against the same lines drawn directly.
TEST(ReplayBuffer, ALineStartingNearThePreviousEndKeepsItsOwnStart) {
  struct Lines {
    const char* what;
    double first[4], second[4];
  };
  const Lines cases[] = {
      {"same x, another y", {-0.8, -0.6, 0.2, 0.5}, {0.2, -0.4, 0.7, -0.7}},
      {"same y, another x", {-0.8, -0.6, 0.2, 0.5}, {-0.5, 0.5, 0.7, -0.7}},
      {"the very end", {-0.8, -0.6, 0.2, 0.5}, {0.2, 0.5, 0.7, -0.7}},
  };
  for (const Lines& c : cases) {
    auto draw = [&c](DrawTarget& g) {
      g.DrawLine(c.first[0], c.first[1], c.first[2], c.first[3]);
      g.DrawLine(c.second[0], c.second[1], c.second[2], c.second[3]);
    };
    RecordingTarget recorder;
    ReplayBuffer buffer;
    buffer.Start(recorder);
    draw(buffer);
    recorder.calls.clear();
    buffer.Replay(recorder);
    const std::vector<Call> replayed = Drawn(recorder);
    ASSERT_EQ(replayed.size(), 2u) << c.what;
    for (std::size_t i = 0; i < 2; ++i) {
      const double* line = i == 0 ? c.first : c.second;
      EXPECT_EQ(replayed[i].op, Op::DrawLine) << c.what;
      EXPECT_EQ(replayed[i].x1, line[0]) << c.what << ", line " << i;
      EXPECT_EQ(replayed[i].y1, line[1]) << c.what << ", line " << i;
      EXPECT_EQ(replayed[i].x2, line[2]) << c.what << ", line " << i;
      EXPECT_EQ(replayed[i].y2, line[3]) << c.what << ", line " << i;
    }

    SoftwareTarget direct, replayedPicture;
    for (SoftwareTarget* g : {&direct, &replayedPicture}) {
      g->SetAntialias(false);
      g->Clear(MakeColor(0, 0, 0));
      g->SetColor(MakeColor(255, 255, 255));
    }
    draw(direct);
    buffer.Start(replayedPicture);
    draw(buffer);
    buffer.Replay(replayedPicture);
    EXPECT_TRUE(direct.Image() == replayedPicture.Image()) << c.what;
  }
}

// The buffer takes the target's mapping, size and colour, and answers GetColor from
// the colours set into it; Start empties it.
TEST(ReplayBuffer, StandsForTheTargetItWasStartedFrom) {
  RecordingTarget target(640, 480);
  target.SetWorldWindow(-1.5, 1.5, -1.0, 1.0);
  target.SetColor(MakeColor(1, 2, 3));
  ReplayBuffer buffer;
  buffer.Start(target);
  EXPECT_EQ(buffer.scaleX, target.scaleX);
  EXPECT_EQ(buffer.scaleY, target.scaleY);
  EXPECT_EQ(buffer.offsetX, target.offsetX);
  EXPECT_EQ(buffer.offsetY, target.offsetY);
  EXPECT_EQ(buffer.width, 640);
  EXPECT_EQ(buffer.height, 480);
  EXPECT_EQ(buffer.GetColor(), MakeColor(1, 2, 3));
  EXPECT_TRUE(buffer.Empty());
  buffer.SetColor(MakeColor(4, 5, 6));
  buffer.DrawLine(0, 0, 1, 1);
  EXPECT_EQ(buffer.GetColor(), MakeColor(4, 5, 6));
  EXPECT_EQ(buffer.red, 4.0);
  EXPECT_FALSE(buffer.Empty());
  buffer.Start(target);
  EXPECT_TRUE(buffer.Empty());
  target.calls.clear();
  buffer.Replay(target);
  EXPECT_TRUE(target.calls.empty());
}

// Replayed into bands of a picture, each band given every piece in order and leaving out
// those that miss it, the buffer gives the picture it gives replayed whole, and leaves the
// picture in the same state: lines of every kind, long strokes kept in pieces, blocks of
// pieces missing a band, points, polygons, texts and a Clear, one after another.
TEST(ReplayBuffer, ReplayedInBandsGivesThePictureReplayedWhole) {
  // The Clear first: it covers what was drawn before it.
  const std::vector<test::BandShapes> all{test::BandShapes::kClear,  test::BandShapes::kPolygons,
                                          test::BandShapes::kLines,  test::BandShapes::kPolylines,
                                          test::BandShapes::kPoints, test::BandShapes::kTexts};
  for (const bool antialias : {false, true}) {
    for (const int width : {1, 7}) {
      const test::BandCase c{"", test::BandShapes::kLines, antialias, width};
      SoftwareTarget whole;
      test::PrepareBandPicture(whole, c);
      ReplayBuffer buffer;
      buffer.Start(whole, true);
      for (const test::BandShapes shapes : all) test::DrawBandShapes(buffer, shapes);
      buffer.Replay(whole);
      test::DrawFollowingLine(whole);
      for (const int rows : {1, 5, 16, 83}) {
        SoftwareTarget g;
        test::PrepareBandPicture(g, c);
        EXPECT_TRUE(g.Bands()->TextInBands("[4:0]"));
        const auto bands = test::StartBands(g, rows);
        for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
          buffer.ReplayBand(**band, 0, buffer.Pieces());
        }
        g.Bands()->TakeBandState(*bands.front());
        test::DrawFollowingLine(g);
        EXPECT_TRUE(g.Image() == whole.Image())
            << rows << " rows a band, width " << width << (antialias ? ", antialiased" : "");
      }
    }
  }
}

// A band that every call misses is given the state changes, texts, fills and clears alone;
// one that no call misses is given every call, as Replay gives them.
TEST(ReplayBuffer, LeavesOutOfABandWhatMissesIt) {
  struct Band : RecordingTarget {
    bool missed = false;
    bool MissesBand(int /*row1*/, int /*row2*/, bool /*lines*/) override { return missed; }
  };
  ReplayBuffer buffer;
  Band direct;
  buffer.Start(direct, true);
  DrawEverything(buffer);
  buffer.Replay(direct);
  for (const bool missed : {false, true}) {
    Band band;
    band.missed = missed;
    buffer.ReplayBand(band, 0, buffer.Pieces());
    std::vector<Call> expected;
    for (const Call& call : Drawn(direct)) {
      const bool drawing =
          call.op == Op::DrawLine || call.op == Op::DrawPoint || call.op == Op::FillPolygon;
      if (!missed || !drawing) expected.push_back(call);
    }
    ExpectSameCalls(Drawn(band), expected);
  }
}

// The pieces a band cannot draw are the flood fills and the texts the picture keeps.
TEST(ReplayBuffer, TellsThePiecesBandsCannotDraw) {
  struct Picture : BandedPicture {
    int Rows() const override { return 1; }
    std::unique_ptr<DrawTarget> MakeBand() override { return nullptr; }
    void StartBand(DrawTarget&, int, int) override {}
    void TakeBandState(const DrawTarget&) override {}
    bool TextInBands(const std::string& text) override { return text != "[7]"; }
  } picture;
  ReplayBuffer buffer;
  RecordingTarget g;
  buffer.Start(g);
  DrawEverything(buffer);
  std::vector<int> whole;
  buffer.ForEachWholePiece(picture, [&](int piece) { whole.push_back(piece); });
  ASSERT_EQ(whole.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    RecordingTarget one;
    buffer.ReplayPieces(one, whole[static_cast<std::size_t>(k)],
                        whole[static_cast<std::size_t>(k)] + 1);
    ASSERT_EQ(one.calls.size(), 1u);
    EXPECT_EQ(one.calls[0].op, k == 0 ? Op::DrawTextAt : Op::FloodFill);
  }
}

}  // namespace
}  // namespace velquora
