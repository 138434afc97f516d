// The SVG drawing target: a picture written as an SVG 1.1 document instead of pixels.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "export/SvgArcPieces.h"
#include "export/SvgChains.h"
#include "export/SvgSpool.h"
#include "export/SvgWriter.h"
#include "graphics/DrawTarget.h"
#include "graphics/LabelText.h"

namespace velquora {

// Everything is written in the picture's pixel space (viewBox 0 0 width height, y down),
// coordinates rounded to 3 decimals. Whole arcs (DrawWholeArc) become one `A` command, a
// full circle a <circle>; lines are straight path pieces, points small filled squares,
// texts <text> in an opaque cell of the brush colour as the software picture paints them.
//
// Drawing is grouped into the passes the renderer marks (BeginPass, EndPass); what is
// drawn outside them makes a pass of its own, from the first drawing after a pass (or
// Clear) to the next BeginPass. Within a pass each colour and line width gets one
// stroked <path>, written in the order first used, and the same piece drawn again
// (neighbouring copies share their edges) is written once. Pieces wholly outside the
// picture are left out. Once the pass has ended (when the next one first draws, or the frame
// ends), its pieces are made ready for a pen (svg::DropRepeatedPieces, SnapAndJoin,
// ChainedPaths): pieces that continue each other along
// one geodesic become one arc (the two half edges of a motif, one whole edge), and pieces
// that meet end to end are chained into paths (one M, then A and L commands), ordered so
// that the pen travels little between them. A path of more pieces than Qt's SVG reader takes in one
// path element is written as a group with that style around several path elements. Filled regions
// (FillWholeArcs) get one filled path per colour, below everything else of the pass, without a
// stroke; below them, in a layer of its own ("Face seams"), the same regions stroked in their
// colour cover the seams that antialiasing readers leave between them. A pass named by
// NamePass is a layer of its own (a group with an id and Inkscape's layer attributes). FloodFill
// fills the outline that the pass has drawn so far, when its pieces form one closed chain around
// the point (the Schwarz triangle), in kFloodFillColor, below the outline; anything else is not
// filled.
//
// What the passes hold is finished in chunks; past svg::kHeldBytes the finished ones wait in
// a spool file (svg::Spool) and WriteDocument hands the document on a buffer at a time, so
// that a document far larger than its picture is never whole in memory.
//
// Supports: whole arcs and whole-arc fills, texts (in the software picture's places),
// flood fills of closed outlines, explicit passes. Not exact pixels, not replayable (the
// document groups what it is given), no polygon fills. A long pass is drawn on the drawing
// pool all the same, in ranges, each into a buffer of its own (RangeBuffer, an
// SvgRangeBuffer) that the target takes in in range order (TakeRange): the document is the
// one the calling thread alone would write, byte for byte.
class SvgTarget : public DrawTarget {
 public:
  // 100 x 100 pixels showing [-1, 1] x [-1, 1], like the software back-end.
  SvgTarget();
  // The same, holding at most `heldBytes` of finished text in memory (svg::kHeldBytes by
  // default), the rest in a temporary file until the document is written.
  explicit SvgTarget(std::int64_t heldBytes);

  TargetCapabilities Capabilities() const override;
  void EndFrame() override;
  void BeginPass() override;
  void EndPass() override;
  void NamePass(std::string_view id, std::string_view label) override;
  void SetColor(Color color) override;
  Color GetColor() override;
  // Forgets everything drawn; the picture's background.
  void Clear(Color background) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override;
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  void FloodFill(double x, double y) override;
  bool DrawWholeArc(const WholeArc& arc) override;
  // Takes every region: a filled path of exact arcs, below the pass's lines.
  bool FillWholeArcs(const WholeArc* sides, int count) override;

  // A SvgRangeBuffer of this target's state; TakeRange adds what it holds.
  std::unique_ptr<DrawTarget> RangeBuffer(long long arcs, long long texts) override;
  void TakeRange(DrawTarget& buffer) override;

  // The complete document for the picture drawn since the last Clear.
  std::string Document() const;
  // The same document handed to `sink` a buffer at a time, so that it need not be whole in
  // memory anywhere; false when the sink (or the spool behind the target) failed.
  bool WriteDocument(const svg::Spool::Sink& sink) const;
  // The size the document's header gives (svg::DocumentSize); the pixels' by default.
  void SetDocumentSize(svg::DocumentSize size) { documentSize_ = std::move(size); }
  // Bytes of the document waiting in the spool's file rather than in memory.
  std::int64_t SpooledBytes() const { return spool_.FileBytes(); }

 private:
  // Pieces of one path element: Qt's SVG reader drops what follows the 32767th element of
  // a path's outline, and an arc of less than half a turn takes up to seven.
  static constexpr int kPiecesPerPath = 4000;
  // A stroked path or a path of squares is cut once its data has this many bytes, whatever its
  // number of pieces. librsvg (libxml2 reading as the data comes) gives up on a document with
  // many path data values of around 100 kB ("Premature end of data"), far below libxml2's 10 MB
  // for one value: a 200000-vertex high-quality picture at 1000 x 1000 or 2000 x 2000 cut at
  // 4000 pieces (about 200 kB) or at 100 kB failed, and cut at 70 kB read at every size from 800
  // to 6000 tried. One piece adds at most a few hundred bytes.
  static constexpr std::size_t kLinePathBytes = 60000;
  // Text in chunks: the finished ones, kept in the spool, then the one being written.
  struct Chunks {
    std::vector<svg::Spool::Text> finished;
    std::string current;
    bool started = false;  // `current` is a chunk
    std::size_t Count() const { return finished.size() + (started ? 1 : 0); }
  };
  // One element of a pass: a stroked path, a path of filled squares, or a run of ready
  // markup (elements one a line, drawn one after the other).
  struct Item {
    enum class Kind { kStroke, kSquares, kMarkup };
    Kind kind = Kind::kMarkup;
    Color color = 0;
    int lineWidth = 1;
    std::int64_t id = 0;  // unique in the document, for the duplicate keys
    // Path data in chunks of at most kPiecesPerPath pieces and about kLinePathBytes, or the
    // markup in chunks of about kMarkupBytes.
    Chunks chunks;
    int piecesInLast = 0;
    // A stroked path's pieces, until its pass ends: then they are joined into whole edges
    // and chained, and become its chunks.
    std::vector<svg::StrokePiece> pieces;
  };
  // The path data of a stroked path's pieces, joined, chained and cut into chunks.
  static void WriteStrokes(std::vector<svg::StrokePiece> pieces,
                           const std::function<void(std::string&&)>& chunk);
  // Starts the next chunk, the one before it finished.
  void NextChunk(Chunks& chunks);
  // Path data of the item for one more piece.
  std::string& DataFor(Item& item);
  // Path data of the regions filled in one colour, in chunks of about kFacePathBytes.
  struct Faces {
    Color color = 0;
    Chunks chunks;
  };
  struct Pass {
    // The figure's layer: its group's id (unique in the document) and label; none when empty.
    std::string layerId;
    std::string layerLabel;
    std::vector<Item> items;
    std::vector<std::size_t> paths;  // the items that are paths, in the order first used
    std::vector<std::string> fills;  // filled paths, written below the items
    std::vector<Faces> faces;        // by colour, in the order first used
    std::vector<WholeArc> outline;   // the pieces drawn so far, for FloodFill
    bool outlineOverflow = false;    // more pieces than an outline to fill can have
  };
  // A square's rounded corner (twice), its size and its item.
  struct PieceKey {
    std::int64_t a, b, c, d;
    int tag;
    std::int64_t item;
    bool operator==(const PieceKey&) const = default;
  };
  struct PieceKeyHash {
    std::size_t operator()(const PieceKey& k) const;
  };

  // The pass being drawn, opened if none is; the pass before it is finished first.
  Pass& Current();
  // The same without finishing the pass before, for NamePass, which only names the new one.
  Pass& Opened();
  // Turns the pieces of the pass's stroked paths into their chunks. Not in EndPass, which a
  // destructor calls (PassScope): the work takes memory, which may run out. A pass that ends
  // is finished when the next one first draws (Defer, FinishDeferred): a pass drawn in ranges
  // first draws when it takes in its first range, and the workers go on drawing the rest.
  void FinishStrokes(Pass& pass);
  void Defer(std::size_t pass);
  void FinishDeferred();
  void FinishLastPass() {
    if (!passes_.empty()) FinishStrokes(passes_.back());
  }
  Item& PathFor(Item::Kind kind);
  void Remember(const WholeArc& arc);
  // True when the square is new in its item; marks it written. Stroked pieces are told
  // apart when their pass ends, all at once.
  bool FirstTime(const Item& item, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                 std::int64_t y2, int tag);
  // "L", or the arc command up to its end point: radii and flags (a half turn of a full
  // circle when halfTurn is set).
  void AppendCommand(std::string& d, const WholeArc& arc, bool halfTurn) const;
  // Appends the closed outline through the pieces (M, then one command per piece, Z);
  // false, nothing appended, when a coordinate cannot be written.
  bool AppendOutline(std::string& d, const WholeArc* pieces, std::size_t count) const;
  void AddMarkup(std::string markup);
  void WriteText(const std::string& text, int left, int top);
  bool Visible(double xmin, double xmax, double ymin, double ymax, double margin) const {
    return svg::Visible(*this, xmin, xmax, ymin, ymax, margin);
  }
  // Geometry is written with one scale on both axes (svg::PixelScale). Squares of points and
  // texts keep the target's own mapping, where the software picture puts them.
  double Scale() const { return svg::PixelScale(*this); }
  double PixelX(double x) const { return svg::PixelXOf(*this, x); }
  double PixelY(double y) const { return svg::PixelYOf(*this, y); }
  double TargetX(double x) const { return x * scaleX + offsetX; }
  double TargetY(double y) const { return y * scaleY + offsetY; }

  Color background_ = 0;
  Color pen_ = 0;
  Color brush_ = 0xFFFFFF;
  int lineWidth_ = 1;
  bool passOpen_ = false;
  std::optional<std::size_t> unfinished_;  // a pass to finish (FinishDeferred)
  std::int64_t nextId_ = 0;
  std::vector<Pass> passes_;
  std::unordered_set<PieceKey, PieceKeyHash> written_;
  svg::Spool spool_;
  svg::DocumentSize documentSize_;
  LabelTextSlot text_;
};

}  // namespace velquora
