// The SVG target's document: its stroked pieces chained, its passes written in order into a sink.
#include <string>
#include <string_view>

#include "export/SvgChains.h"
#include "export/SvgPieceKeys.h"
#include "export/SvgTarget.h"
#include "export/SvgWriter.h"

namespace velquora {

namespace {

// The document goes to the sink in buffers of about this many bytes.
constexpr std::size_t kBufferBytes = 1 << 20;
// Room for the markup around a chunk of path data or the document's frame: an element's
// start and end, a group of a style, a layer.
constexpr std::size_t kFrameBytes = 512;

// Collects small pieces of text and hands them on in large ones.
class Buffered {
 public:
  explicit Buffered(const svg::Spool::Sink& sink) : sink_(sink) { buffer_.reserve(kBufferBytes); }

  // Text built in `buffer` by the writers' Append functions.
  std::string& buffer() { return buffer_; }
  bool Put(std::string_view text) {
    buffer_ += text;
    return buffer_.size() < kBufferBytes || Flush();
  }
  bool Flush() {
    ok_ = ok_ && (buffer_.empty() || sink_(buffer_));
    buffer_.clear();
    return ok_;
  }
  bool Put(const svg::Spool& spool, const svg::Spool::Text& text) {
    if (text.offset < 0) return Put(text.held);
    return Flush() && (ok_ = spool.Write(text, sink_));
  }

 private:
  const svg::Spool::Sink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace

void SvgTarget::WriteStrokes(std::vector<svg::StrokePiece> pieces,
                             const std::function<void(std::string&&)>& chunk) {
  svg::DropRepeatedPieces(pieces);
  svg::SnapAndJoin(pieces);
  svg::WriteChains(pieces, svg::ChainedPaths(pieces), kPiecesPerPath, kLinePathBytes, chunk);
}

void SvgTarget::FinishStrokes(Pass& pass) {
  for (const std::size_t i : pass.paths) {
    Item& item = pass.items[i];
    if (item.pieces.empty()) continue;
    WriteStrokes(std::move(item.pieces), [&](std::string&& data) {
      NextChunk(item.chunks);
      item.chunks.current = std::move(data);
    });
    item.pieces = {};
  }
}

std::string SvgTarget::Document() const {
  // The document is written once into one string, its room taken for the text the passes
  // hold and a little more for the elements around it.
  std::size_t bytes = kFrameBytes;
  const auto add = [&bytes](const Chunks& chunks) {
    for (const svg::Spool::Text& text : chunks.finished) {
      bytes += static_cast<std::size_t>(text.size) + kFrameBytes;
    }
    bytes += chunks.current.size() + kFrameBytes;
  };
  for (const Pass& pass : passes_) {
    for (const Item& item : pass.items) add(item.chunks);
    for (const Faces& faces : pass.faces) add(faces.chunks);
    for (const std::string& fill : pass.fills) bytes += fill.size() + kFrameBytes;
  }
  std::string out;
  out.reserve(bytes);
  WriteDocument([&out](std::string_view text) {
    out += text;
    return true;
  });
  return out;
}

bool SvgTarget::WriteDocument(const svg::Spool::Sink& sink) const {
  Buffered out(sink);
  // Each chunk of the list between the frame's texts; `skipEmpty` leaves out empty ones.
  const auto putChunks = [&](const Chunks& chunks, const std::string& before,
                             const std::string& after, bool skipEmpty) {
    const auto one = [&](const svg::Spool::Text& text) {
      if (skipEmpty && text.size == 0) return true;
      return out.Put(before) && out.Put(spool_, text) && out.Put(after);
    };
    for (const svg::Spool::Text& text : chunks.finished) {
      if (!one(text)) return false;
    }
    if (!chunks.started) return true;
    if (skipEmpty && chunks.current.empty()) return true;
    return out.Put(before) && out.Put(chunks.current) && out.Put(after);
  };
  svg::AppendDocumentStart(out.buffer(), width, height, background_, documentSize_);
  for (const Pass& pass : passes_) {
    const bool layer = !pass.layerId.empty();
    if (layer && !out.Put(svg::LayerOpen(pass.layerId, pass.layerLabel))) return false;
    // The faces meet edge to edge, filled without a stroke, one outline each (what a cutter
    // cuts). Below them a layer of their own lies the same faces stroked in their colour,
    // half a pixel beyond their outline: faces of two paths that share a side, each
    // antialiased on its own, would let the background show along it. An editor hides or
    // deletes that layer.
    if (!pass.faces.empty()) {
      const std::string seams = (layer ? pass.layerId + "-" : std::string()) + "seams";
      if (!out.Put(svg::LayerOpen(seams, "Face seams"))) return false;
      for (const Faces& faces : pass.faces) {
        if (!putChunks(faces.chunks, svg::FacesPathOpen(faces.color), "\"/>\n", true)) {
          return false;
        }
      }
      if (!out.Put("</g>\n")) return false;
    }
    for (const Faces& faces : pass.faces) {
      if (!putChunks(faces.chunks, svg::FacesFillOpen(faces.color), "\"/>\n", true)) {
        return false;
      }
    }
    for (const std::string& fill : pass.fills) {
      if (!out.Put(fill) || !out.Put("\n")) return false;
    }
    for (const Item& item : pass.items) {
      if (item.kind == Item::Kind::kMarkup) {
        if (!putChunks(item.chunks, "", "", false)) return false;
        continue;
      }
      const std::string style = item.kind == Item::Kind::kStroke
                                    ? svg::StrokeStyle(item.color, item.lineWidth)
                                    : svg::FillStyle(item.color);
      // The pieces of a pass still open are chained here, into chunks of their own.
      Chunks open;
      if (!item.pieces.empty()) {
        WriteStrokes(item.pieces, [&open](std::string&& data) {
          if (open.started) {
            const auto size = static_cast<std::int64_t>(open.current.size());
            open.finished.push_back({std::move(open.current), -1, size});
          }
          open.current = std::move(data);
          open.started = true;
        });
      }
      const Chunks& chunks = item.pieces.empty() ? item.chunks : open;
      const svg::PathsFrame frame = svg::FrameOfPaths(style, chunks.Count());
      if (!out.Put(frame.open) || !putChunks(chunks, frame.chunkOpen, frame.chunkClose, false) ||
          !out.Put(frame.close)) {
        return false;
      }
    }
    if (layer && !out.Put("</g>\n")) return false;
  }
  svg::AppendDocumentEnd(out.buffer());
  return out.Flush();
}

}  // namespace velquora
