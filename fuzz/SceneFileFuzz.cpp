// Fuzz target: the tessellation-file reader on any bytes, and a scene it accepts written back.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "scene/SceneFile.h"

// Input layout: the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquora;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Scene scene;
  QString error;
  if (!SceneFromJson(bytes, QStringLiteral("fuzz.velquora"), scene, &error)) return 0;
  // What was read writes a file that reads back.
  Scene again;
  if (!SceneFromJson(SceneToJson(scene), QStringLiteral("again.velquora"), again, &error)) {
    __builtin_trap();
  }
  return 0;
}
