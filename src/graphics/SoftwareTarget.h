// The software back-end: our own rasteriser drawing into an off-screen 24-bit picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

#include "graphics/AntialiasedLine.h"
#include "graphics/BorderFill.h"
#include "graphics/DrawTarget.h"
#include "graphics/LabelText.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PolygonFill.h"
#include "graphics/ThickLine.h"

namespace velquora {

// The picture is a QImage of Format_RGB888 (bytes R, G, B; rows padded to 4 bytes),
// written directly through its bits. The drawing state follows a canvas: a pen (the
// current colour and width), a solid brush (the last Clear colour, or the fill colour
// after a FloodFill) behind every text, and an 8-point sans font.
//
// Supports: exact pixels (with antialiasing off; thin lines at width 1), replay of lines
// drawn by workers, texts (pasted label glyphs, and boxes telling where they land),
// polygon fills and flood fills. Declines whole arcs: they come as straight lines.
//
// Antialiased lines keep the pen width. A line that starts exactly where the one before
// ended, in the same colour and width with nothing else drawn between, continues its
// polyline: the two meet without a gap, and what is drawn for the join (a wide line's
// round end, the steps a one-pixel line is lengthened by) leaves no pixel darker than
// one line alone makes it.
//
// Its picture can be drawn in bands (BandedPicture): each band a SoftwareTarget of no picture
// of its own that draws into rows of this one's, with the rasterisers' band clip.
class SoftwareTarget : public DrawTarget, public BandedPicture {
 public:
  // Ready for a 100 x 100 picture of the world window [-1, 1] x [-1, 1].
  SoftwareTarget();
  ~SoftwareTarget() override;

  // Replayable only as itself: a subclass may look at more than the picture shows (a
  // test's log of calls), and is drawn on the calling thread.
  TargetCapabilities Capabilities() const override;

  void SetColor(Color color) override;
  Color GetColor() override;
  void Clear(Color background) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override;
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  void FloodFill(double x, double y) override;
  // Tells for the texts it pastes (those of the label characters).
  bool TextBoxesCentred(const std::string& text, double x, double y, PixelBox* cell,
                        PixelBox* reach) override;
  bool TextReachBound(std::string_view pattern, PixelBox* bound) override;
  // Copies the picture to (0, 0) of the device, one picture pixel to one device pixel
  // (a picture sized in device pixels fills the device at any pixel ratio); nothing
  // when device is null.
  void Present(QPaintDevice* device) override;
  // Makes the picture `width` x `height`, keeping what fits of the old one; new
  // pixels take the brush colour. A width or height below 1 leaves no picture, and
  // drawing then does nothing until the next Resize.
  void Resize() override;
  void SetAntialias(bool on) override;
  // Pixel centres inside the polygon take the pen colour, with antialiasing on too.
  void FillPolygon(const WorldPoint* points, int count) override;

  const PixelBuffer* OwnPixels() override;
  // This target itself when it is replayable (a plain SoftwareTarget).
  BandedPicture* Bands() override;
  bool MissesBand(int row1, int row2, bool lines) override;
  int Rows() const override;
  std::unique_ptr<DrawTarget> MakeBand() override;
  void StartBand(DrawTarget& band, int top, int bottom) override;
  void TakeBandState(const DrawTarget& band) override;
  // The texts the label glyphs paste; others go through QPainter, on the whole picture.
  bool TextInBands(const std::string& text) override;
  const QImage& Image() const { return bitmap_; }
  bool Antialias() const { return antialias_; }
  int LineWidth() const { return penWidth_; }
  Color BrushColor() const { return brush_; }
  // Width and height of the cell a text occupies (an empty size when there is no
  // QGuiApplication and so no font machinery).
  QSize TextExtent(const std::string& text) const;
  // Texts `scale` times as large from now on: a window's picture on a screen of device
  // pixel ratio 2 has labels twice as tall. Pictures drawn for files keep scale 1.
  void SetTextScale(int scale) { text_.SetScale(scale); }

 private:
  struct BandTag {};
  explicit SoftwareTarget(BandTag band);
  // The picture's pixels, made the picture's own first if a caller's copy shares them.
  // Every write to the picture goes through here: the picture is no longer known plain.
  const PixelBuffer& Pixels() {
    plain_ = false;
    if (!band_ && !bitmap_.isDetached()) RefreshPixels();
    return pixels_;
  }
  // The picture's size: a band's is its whole picture's, which it has no bitmap of.
  int PictureWidth() const { return band_ ? bandPictureWidth_ : bitmap_.width(); }
  int PictureHeight() const { return band_ ? bandPictureHeight_ : bitmap_.height(); }
  bool NoPicture() const { return band_ ? bandPictureWidth_ == 0 : bitmap_.isNull(); }
  // The label tools: a band uses its picture's, made before the bands start.
  const LabelText* TextTools() const { return band_ ? bandText_ : text_.Get(); }
  // Everything but the picture: the mapping, pen, brush, antialiasing and stroke.
  void CopyState(const SoftwareTarget& from);
  void RefreshPixels();
  // The text's cell with its top-left corner at (x, y), or its centre when `centred` (half
  // the extent, truncated, up and to the left).
  void PaintText(const std::string& text, int x, int y, bool centred);
  // The antialiased line between two pixel-space points, continuing the polyline when it
  // starts at its end.
  void DrawAntialiased(double px1, double py1, double px2, double py2);
  // Whatever is drawn next starts no polyline's join.
  void EndStroke();

  // The antialiased polyline being drawn: where its last line ended, and its latest
  // lines (at most kStrokeMemory), runs at width 1 and pieces above.
  struct Stroke {
    bool open = false;
    double endX = 0.0;
    double endY = 0.0;
    std::vector<AntialiasedRun> runs;
    std::vector<StrokePiece> pieces;
  };

  QImage bitmap_;
  PixelBuffer pixels_;  // view of bitmap_'s bits, renewed whenever they may move
  bool antialias_ = false;
  Color pen_ = MakeColor(0, 0, 0);
  int penWidth_ = 1;
  Color brush_ = MakeColor(255, 255, 255);
  // Every pixel is known to have the brush colour (after a Clear, or a Resize of such a
  // picture): a Clear in that colour has nothing to do. An export's picture is then
  // filled once, when it is made, not again by the render's Clear.
  bool plain_ = false;
  FillScratch fillScratch_;
  std::vector<PixelPoint> polygon_;
  PolygonScratch polygonScratch_;
  LabelTextSlot text_;
  Stroke stroke_;
  // A band of another target's picture (MakeBand): pixels_ is a band of that picture.
  bool band_ = false;
  int bandPictureWidth_ = 0;
  int bandPictureHeight_ = 0;
  const LabelText* bandText_ = nullptr;
};

}  // namespace velquora
