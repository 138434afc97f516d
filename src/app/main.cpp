// Start-up: the application object, the main window, the controls window, the loop.
#include <exception>

#include "app/Application.h"
#include "app/MainForm.h"
#include "app/ToolWin.h"
#include "platform/ErrorDisplay.h"

int main(int argc, char** argv) {
  velquora::Application application(argc, argv);
  try {
    velquora::TForm1 form1;
    velquora::TfrmTools tools(&form1);
    form1.show();
    return application.exec();
  } catch (const std::exception& error) {
    velquora::ShowStandardError(nullptr, QString::fromLocal8Bit(error.what()));
  }
  return 1;
}
