// The benchmark program's application object: the program's own, made once.
#include "BenchApplication.h"

#include <QApplication>

#include "app/Application.h"

namespace velquora {

bool EnsureApplication() {
  if (QCoreApplication::instance())
    return qobject_cast<QApplication*>(QCoreApplication::instance());
  static int argc = 1;
  static char name[] = "velquora-bench";
  static char* argv[] = {name, nullptr};
  static Application application(argc, argv);
  return true;
}

}  // namespace velquora
