// The finished text of an SVG document waiting to be written: in memory, or past a bound in a file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QTemporaryFile;

namespace velquora::svg {

// Bytes of finished text held in memory before the rest goes to the file.
inline constexpr std::int64_t kHeldBytes = 32 << 20;

// Where the text of what the document will say goes once it is finished. The first kHeldBytes stay
// in memory; what follows goes to a temporary file in the temporary folder ($TMPDIR; without a
// name where the system allows, so that even a kill leaves nothing), so that a document far larger
// than its picture holds little more than its picture needs. Where that file cannot be made or
// written, text stays in memory.
class Spool {
 public:
  // A finished piece of text: in memory, or `size` bytes at `offset` in the file.
  struct Text {
    std::string held;
    std::int64_t offset = -1;  // in the file when not negative
    std::int64_t size = 0;
  };
  // Text written out a buffer at a time; false stops the writing.
  using Sink = std::function<bool(std::string_view)>;

  // Holds up to `heldBytes` in memory (kHeldBytes, or less to try the file out).
  explicit Spool(std::int64_t heldBytes = kHeldBytes);
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // A finished piece, kept in memory or moved to the file.
  Text Keep(std::string text);
  // Hands the piece's text to `sink`; false when the sink or reading the file failed.
  bool Write(const Text& text, const Sink& sink) const;
  // Forgets every piece.
  void Clear();
  // Bytes kept in the file.
  std::int64_t FileBytes() const { return fileBytes_; }

 private:
  std::unique_ptr<QTemporaryFile> file_;
  std::int64_t heldLimit_;
  bool fileFailed_ = false;
  std::int64_t heldBytes_ = 0;
  std::int64_t fileBytes_ = 0;
};

}  // namespace velquora::svg
