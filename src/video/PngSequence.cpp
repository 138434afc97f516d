// The PNG sequence: numbered files, and their removal when the sequence is not finished.
#include "video/PngSequence.h"

#include <QFile>

#include "export/PictureFile.h"
#include "animation/AnimationFormat.h"

namespace velquora {

bool PngSequence::Write(const QImage& frame, QString* why) {
  const QString path = FramePath(pattern_, static_cast<int>(written_.size()));
  if (!WriteImagePicture(frame, path, PictureFormat::kPng, why)) return false;
  written_.append(path);
  return true;
}

bool PngSequence::Finish(QString*) {
  written_.clear();  // kept
  return true;
}

void PngSequence::Discard() {
  for (const QString& path : written_) QFile::remove(path);
  written_.clear();
}

}  // namespace velquora
