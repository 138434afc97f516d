// A drawing target that keeps what is drawn into it, to draw it into another target later.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/Complex.h"
#include "graphics/DrawTarget.h"

namespace velquora {

// Keeps every drawing call in order and hands the same calls, with the same arguments
// to the bit, to another target in Replay. A worker draws into one while the target's
// owner draws another buffer; the buffer shares nothing with the target.
//
// Lines that continue the previous one (its end point, bit for bit, is the new start)
// are kept as one stroke of points: a polyline costs one point per line. Whole arcs
// are declined, as the raster back-ends decline them, so their lines are kept. GetColor
// answers with the colour last set here, starting from the colour given to Start.
// BeginFrame, EndFrame, Present, Resize and SetAntialias belong to the target's owner
// and are not kept.
//
// For a replay in bands (BandedPicture) each line, point and polygon keeps the pixel rows
// its points lie in, through the mapping taken at Start; long strokes are kept in pieces
// of a few lines, and the pieces in blocks of a few dozen with the rows of all of them, so
// that a band leaves out what cannot reach it (MissesBand) a block at a time. Most pieces
// are short: at high quality the mean line is below a pixel long, and many are one pixel
// drawn alone, so a band that looked at every piece would spend on the looking about what
// drawing them all costs.
class ReplayBuffer : public DrawTarget {
 public:
  // Empties the buffer and takes over the target's mapping, size and current colour,
  // which the drawing code reads. Only a buffer started for bands keeps the rows of what is
  // drawn into it (and so costs its worker more).
  void Start(DrawTarget& target, bool forBands = false);
  // Draws everything kept, in order, into the target.
  void Replay(DrawTarget& target) const { ReplayPieces(target, 0, Pieces()); }
  bool Empty() const { return pieces_.empty(); }

  // The calls are kept in pieces: a state change, a stroke of lines, a point, a text.
  int Pieces() const { return static_cast<int>(pieces_.size()); }
  // Draws pieces from .. to - 1 into the target, as Replay draws them.
  void ReplayPieces(DrawTarget& target, int from, int to) const;
  // The same into a band, leaving out what the band says misses it (for a buffer started
  // for bands; others are replayed whole).
  void ReplayBand(DrawTarget& band, int from, int to) const;
  // Calls wholeAt(piece), in order, for each piece a band cannot draw: a flood fill, which
  // reads the picture, and a text the picture does not let bands draw.
  void ForEachWholePiece(BandedPicture& picture,
                         const std::function<void(int piece)>& wholeAt) const;
  // Whether the buffer holds a text or a flood fill, of which ForEachWholePiece may list some.
  bool HasTextsOrFills() const { return !textsAndFills_.empty(); }

  void SetColor(Color color) override;
  Color GetColor() override { return color_; }
  void Clear(Color background) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override;
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  void FloodFill(double x, double y) override;
  void FillPolygon(const WorldPoint* points, int count) override;

 private:
  enum class Kind : std::uint8_t {
    kStroke,
    kPoint,
    kColor,
    kClear,
    kLineWidth,
    kText,
    kTextCentred,
    kFill,
    kPolygon
  };
  // A stroke: `count` lines through points first .. first + count. A polygon: the
  // `count` points from first on. A point, text or
  // fill: its position at `first`; `value` is the point's size or the text's index.
  // A colour or width: `value` alone.
  struct Piece {
    Kind kind;
    std::uint32_t value;
    int first;
    int count;
  };
  // The pixel rows of a piece's points, or of a block's: row1 .. row2 (kAnyRow far out for
  // a point not finite; none, row1 > row2, for a piece without points).
  struct Rows {
    int row1;
    int row2;
  };
  void Add(Kind kind, std::uint32_t value, Point at);
  void AddPiece(Kind kind, std::uint32_t value, int first, int count);
  // The rows of a block of pieces, and whether it holds a piece every band must replay
  // (a state change or a text).
  struct Block {
    Rows rows;
    bool replayed;
    bool lines;  // it holds a stroke
  };
  // Widens the last piece's rows, and its block's, by the world y's pixel row.
  void TakeRow(double y);
  // Widens them by `by` rows either way.
  void WidenRows(int by);
  // Whether the band says it misses piece `index`.
  bool Misses(DrawTarget& band, int index, bool lines) const {
    const Rows& rows = rows_[static_cast<std::size_t>(index)];
    return band.MissesBand(rows.row1, rows.row2, lines);
  }
  template <bool kBand>
  void ReplayRange(DrawTarget& target, int from, int to) const;

  std::vector<Piece> pieces_;
  std::vector<Point> points_;
  std::vector<std::string> texts_;
  bool forBands_ = false;
  // For bands only: each piece's rows, and the blocks of kPiecesPerBlock pieces.
  std::vector<Rows> rows_;
  std::vector<Block> blocks_;
  std::vector<int> textsAndFills_;  // the pieces ForEachWholePiece looks at
  Color color_ = 0;
};

}  // namespace velquora
