// The frame sink of a numbered PNG sequence: one file per frame, by the program's own PNG writer.
#pragma once

#include <QString>
#include <QStringList>

#include "animation/FrameSink.h"

namespace velquora {

// Writes frame k (from 0) to FramePath(pattern, k), each file whole or not at all. The
// frames written so far are removed by Discard, which the writer of the animation calls
// when the sequence cannot be finished, so that a failed or cancelled export leaves none.
class PngSequence : public FrameSink {
 public:
  explicit PngSequence(QString pattern) : pattern_(std::move(pattern)) {}

  bool Write(const QImage& frame, QString* why) override;
  bool Finish(QString* why) override;
  void Discard();

 private:
  QString pattern_;
  QStringList written_;
};

}  // namespace velquora
