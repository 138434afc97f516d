// Where the frames of an animation go: the interface every encoder and the PNG sequence give.
#pragma once

#include <QImage>
#include <QString>

namespace velquora {

// Takes the frames of one animation in order, then is finished once. Both run on the
// encoder's thread, never on the one that draws. A false result carries the reason (not
// naming the file: the caller does) and ends the animation; Finish is then not called.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // `frame` is a picture as RenderPicture draws it (QImage::Format_RGB888), of the size the
  // sink was made for.
  virtual bool Write(const QImage& frame, QString* why) = 0;
  virtual bool Finish(QString* why) = 0;
};

}  // namespace velquora
