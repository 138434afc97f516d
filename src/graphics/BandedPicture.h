// A picture that several threads may draw at once, each into a band of its rows.
#pragma once

#include <memory>
#include <string>

namespace velquora {

class DrawTarget;

// What a target offers (DrawTarget::Bands) when the calls drawn into it can be drawn band by
// band instead: each band a target of its own that paints only rows top .. bottom - 1 of the
// picture, and paints there exactly what the whole target would paint, given the same calls
// from the same state. Bands of one picture may be drawn on different threads at once; the
// calls that read the picture (FloodFill) and the texts of TextInBands false are drawn into
// the target itself, on its own thread, between bands.
class BandedPicture {
 public:
  virtual ~BandedPicture() = default;
  // The picture's rows; none when there is no picture.
  virtual int Rows() const = 0;
  // A band target, to be given a band by StartBand. Made on the target's thread.
  virtual std::unique_ptr<DrawTarget> MakeBand() = 0;
  // Lets `band` (from MakeBand) draw rows top .. bottom - 1 from this target's state now:
  // its colour, line width, brush, antialiasing and the stroke being drawn.
  virtual void StartBand(DrawTarget& band, int top, int bottom) = 0;
  // Takes over the state a band was left in (every band of the same calls ends in the same
  // state), as if the calls had been drawn here.
  virtual void TakeBandState(const DrawTarget& band) = 0;
  // Whether DrawTextAt and DrawTextCentred of this text may be drawn by bands. Asked on
  // the target's thread before StartBand, for any text the bands are to draw: it readies
  // what they share to draw it (the label glyphs).
  virtual bool TextInBands(const std::string& text) = 0;
};

}  // namespace velquora
