// The main window: numbered windows, the menu, the status panels, About, copy and save.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "AppFixture.h"
#include "BitmapHeader.h"
#include "app/StatusPanel.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

using MainWindowTest = AppFixture;

TEST_F(MainWindowTest, FirstWindowOpensWhenShown) {
  // The [*] is Qt's place for the modified mark; windowTitle() returns it unreplaced. The dash is
  // not ASCII, hence fromUtf8.
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Tessellation 1[*] — Velquora"));
  ASSERT_EQ(form->tessellationWindows().size(), 1);
  EXPECT_EQ(First()->windowTitle(), "Tessellation 1");
  EXPECT_EQ(First()->frame()->windowTitle(), "Tessellation 1");
  EXPECT_EQ(form->windowCount(), 1);
  EXPECT_EQ(tools->boundWindow(), First());
}

TEST_F(MainWindowTest, NumbersAreNeverReused) {
  TessellationWindow* second = NewWindow();
  TessellationWindow* third = NewWindow();
  EXPECT_EQ(third->windowTitle(), "Tessellation 3");
  // The two highest numbers are closed, so a number derived from the open windows would give 2
  // here instead of 4.
  CloseWindow(second);
  CloseWindow(third);
  EXPECT_EQ(NewWindow()->windowTitle(), "Tessellation 4");
  // windowCount() counts the windows ever opened, four here, while the list holds the two still
  // open, the first and the fourth.
  EXPECT_EQ(form->windowCount(), 4);
  EXPECT_EQ(form->tessellationWindows().size(), 2);
}

TEST_F(MainWindowTest, NewWindowIsSquareWithTheIdentityView) {
  TessellationWindow* first = First();
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseMove(first, QPoint(250, 170));
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(250, 170));
  // Makes sure the drag really moved the first window's view. Otherwise the identity found in the
  // new window would not show that it starts afresh instead of copying its neighbour.
  ASSERT_NE(first->scene().view.b.re, 0.0);

  TessellationWindow* window = NewWindow();
  EXPECT_GT(window->clientWidth(), 100);
  EXPECT_EQ(window->clientWidth(), window->clientHeight());
  EXPECT_EQ(window->scene().view.a.re, 1.0);
  EXPECT_EQ(window->scene().view.a.im, 0.0);
  EXPECT_EQ(window->scene().view.b.re, 0.0);
  EXPECT_EQ(window->scene().view.b.im, 0.0);
  EXPECT_EQ(window->scene().view.orientation, 1);
  EXPECT_EQ(window->scene().driver, Driver::Software);
  EXPECT_EQ(window->navigationMode(), 4);
  // The back-end covers the client area exactly.
  EXPECT_EQ(window->graphics()->width, window->clientWidth());
  EXPECT_EQ(window->graphics()->height, window->clientHeight());
}

TEST_F(MainWindowTest, MenuCaptionsAndShortcuts) {
  const struct {
    const char* action;
    const char* text;
    const char* shortcut;
  } items[] = {{"actionNew", "&New", "Ctrl+N"},
               {"actionSave", "Sa&ve", "Ctrl+S"},
               {"actionSaveBitmap", "&Save as Windows Bitmap...", ""},
               {"actionUndo", "&Undo", "Ctrl+Z"},
               {"actionRedo", "&Redo", "Ctrl+Shift+Z"},
               {"actionExit", "&Exit", ""},
               {"actionCopy", "&Copy Image to Clipboard", "Ctrl+C"},
               {"actionShowControls", "Show &Controls", "F9"},
               {"actionResetView", "Reset &View", ""},
               {"actionZoomIn", "Zoom &In", "Ctrl+="},
               {"actionZoomOut", "Zoom &Out", "Ctrl+-"},
               {"actionResetZoom", "&Reset Zoom", "Ctrl+0"},
               {"actionMouseAndKeys", "&Mouse and Keys", "F1"},
               {"actionAbout", "&About Velquora...", ""}};
  for (const auto& item : items) {
    QAction* action = Action(item.action);
    EXPECT_EQ(action->text(), item.text);
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.action;
  }
  EXPECT_TRUE(Action("separatorBeforePictures")->isSeparator());
  EXPECT_TRUE(Action("separatorBeforeExit")->isSeparator());
  EXPECT_TRUE(Action("separatorBeforeViewSteps")->isSeparator());
  const QList<QAction*> menus = form->menuBar()->actions();
  // Fatal, because the lines below index the list up to 4.
  ASSERT_EQ(menus.size(), 5);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Edit");
  EXPECT_EQ(menus[2]->text(), "&View");
  EXPECT_EQ(menus[3]->text(), "&Window");
  EXPECT_EQ(menus[4]->text(), "&Help");
  // Show Controls comes first in the View menu.
  EXPECT_EQ(menus[2]->menu()->actions().front(), Action("actionShowControls"));
}

TEST_F(MainWindowTest, StatusPanels) {
  StatusPanel* frames = form->panel(0);
  StatusPanel* size = form->panel(1);
  EXPECT_EQ(frames->width(), 240);
  // The last panel reaches the right end of the bar (up to the size grip).
  EXPECT_GT(size->geometry().right(), form->statusBar()->width() - 30);
  // The odd side gives the picture a middle pixel: columns 0 to 400 have 200 on either side of
  // column 200, which is why the mouse tests take (200, 200) as the centre.
  EXPECT_EQ(form->panelText(1), "Picture Size: 401 x 401");

  First()->setClientSize(300, 200);
  EXPECT_EQ(form->panelText(1), "Picture Size: 300 x 200");
  EXPECT_EQ(First()->graphics()->width, 300);

  // Owner drawn: the button face fills the panel and the text starts at left + 2.
  const QImage picture = size->grab().toImage();
  const QColor face = form->palette().color(QPalette::Button);
  EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() / 2), face);
  EXPECT_EQ(picture.pixelColor(0, 0), face);
  EXPECT_EQ(picture.pixelColor(1, picture.height() / 2), face);
  // Any pixel in columns 2 to 39 that differs from the button face counts as text, so the check
  // does not depend on the font or on how its edges are smoothed.
  bool text = false;
  for (int y = 1; y < picture.height(); ++y) {
    for (int x = 2; x < 40; ++x) text = text || picture.pixelColor(x, y) != face;
  }
  EXPECT_TRUE(text);

  // With the last window gone there is no picture to measure, and the panel must not keep the old
  // size.
  CloseWindow(First());
  EXPECT_EQ(form->panelText(1), "");
}

TEST_F(MainWindowTest, TallWindowDrawsTheBoundaryTouchingItsSides) {
  // The disk is inscribed in the width of a window taller than wide, centred.
  TessellationWindow* window = First();
  window->setClientSize(240, 420);
  Settle();
  // The cast is to a reference, so a back-end other than the software one throws std::bad_cast
  // here instead of giving a null pointer.
  const QImage& picture = dynamic_cast<SoftwareTarget&>(*window->graphics()).Image();
  ASSERT_EQ(picture.size(), QSize(240, 420));
  const QColor grey(128, 128, 128);
  // Tells whether the rectangle, both ends included, holds at least one pixel of exactly the
  // boundary's grey. One is enough, since the circle only touches the narrow strips tested below.
  const auto greyIn = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (picture.pixelColor(x, y) == grey) return true;
      }
    }
    return false;
  };
  // Half of 420. The radius is half the width, 120, so the circle runs from row 210 - 120 = 90 to
  // row 210 + 120 = 330. The strips allow a pixel either way, which leaves rows 0 to 88 and 332 to
  // 419 free of grey.
  const int middle = 210;
  EXPECT_TRUE(greyIn(0, 1, middle - 2, middle + 2));      // the left client edge
  EXPECT_TRUE(greyIn(238, 239, middle - 2, middle + 2));  // the right one
  EXPECT_TRUE(greyIn(118, 121, 89, 91));                  // the top, one radius up
  EXPECT_TRUE(greyIn(118, 121, 329, 331));                // and the bottom
  EXPECT_FALSE(greyIn(0, 239, 0, 88));                    // nothing of it above
  EXPECT_FALSE(greyIn(0, 239, 332, 419));                 // or below
}

TEST_F(MainWindowTest, AboutBox) {
  Action("actionAbout")->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "About Velquora");
  EXPECT_EQ(messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages[0].owner, form.get());
  const QStringList lines = messages[0].text.split('\n');
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], "Velquora " VELQUORA_PROJECT_VERSION);
  EXPECT_EQ(lines[2], VELQUORA_PROJECT_DESCRIPTION ".");
  EXPECT_TRUE(lines[4].contains("licence")) << lines[4].toStdString();
  // Where the project lives, for a user who has only the installed program.
  EXPECT_EQ(lines[5], "Home: " VELQUORA_PROJECT_HOMEPAGE);
  EXPECT_FALSE(messages[0].text.contains("README")) << messages[0].text.toStdString();
}

// The program's icon, drawn from its own {7,3} picture in six sizes, on the frame, the
// tessellation windows and the controls window.
TEST_F(MainWindowTest, EveryWindowShowsTheProgramsIcon) {
  const QColor tilingColours[] = {QColor(0, 255, 0), QColor(255, 128, 64), QColor(128, 128, 128),
                                  QColor(0, 0, 0)};
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    // A missing resource loads as a null image of size 0 x 0, so the fatal size check stops the
    // test before any pixel is read.
    const QImage drawn = QImage(QStringLiteral(":/icons/velquora-%1.png").arg(size))
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(size, size));
    int lime = 0;
    int foreign = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QColor pixel = drawn.pixelColor(x, y);
        lime += pixel == tilingColours[0];
        // Counts pixels outside the four colours; a single blended edge pixel would be enough to
        // fail.
        foreign += std::find(std::begin(tilingColours), std::end(tilingColours), pixel) ==
                   std::end(tilingColours);
      }
    }
    EXPECT_GT(lime, size);
    EXPECT_EQ(foreign, 0);
    // The casts give the three windows one common type, which the braced list needs for its
    // element type to be deduced.
    for (const QWidget* window :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(First()->frame()),
          static_cast<QWidget*>(tools.get())}) {
      const QImage shown =
          window->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(shown, drawn) << window->windowTitle().toStdString();
    }
  }
}

TEST_F(MainWindowTest, CopyPutsThePictureOnTheClipboard) {
  TessellationWindow* window = First();
  // Emptied first, so that an image left from earlier cannot pass for the copy.
  QGuiApplication::clipboard()->clear();
  Action("actionCopy")->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(window->clientWidth(), window->clientHeight()));
  // What the screen shows is the window's picture.
  const QImage& picture = dynamic_cast<SoftwareTarget&>(*window->graphics()).Image();
  // QImage's comparison takes in the format as well as the pixels, so the clipboard's image is
  // converted before it is compared.
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB888), picture);
}

TEST_F(MainWindowTest, SaveWritesAWindowsBitmapOfTheClientArea) {
  TessellationWindow* window = First();
  // Unequal sides would reveal a swapped width and height. At 24 bits a row takes 333 * 3 = 999
  // bytes, which a bitmap pads to 1000, so the row padding is exercised too.
  window->setClientSize(333, 222);
  QTemporaryDir dir;
  const QString path = dir.filePath("picture.bmp");
  std::vector<SaveFileRequest> asked;
  // Answers in place of the file dialog and keeps each request, so its title, filter and proposed
  // name can be checked after the action returns.
  SetSaveFileHook([&](const SaveFileRequest& r) -> std::optional<QString> {
    asked.push_back(r);
    return path;
  });
  Settle();  // the resized picture reaches the screen
  Action("actionSaveBitmap")->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Save Picture As...");
  EXPECT_EQ(asked[0].filter, "Bitmap Image Files (*.bmp);;All Files (*.*)");
  EXPECT_EQ(asked[0].defaultSuffix, "bmp");
  EXPECT_EQ(asked[0].proposedName, "Tessellation 1.bmp");
  EXPECT_TRUE(messages.empty());

  // The header is read from the file's own bytes, since an image loaded through Qt would not show
  // how it was stored. Compression 0 means plain, uncompressed rows.
  const BitmapHeader h = ReadBitmapHeader(path);
  EXPECT_TRUE(h.signature);
  EXPECT_EQ(h.width, 333);
  EXPECT_EQ(h.height, 222);
  EXPECT_EQ(h.bitsPerPixel, 24);
  EXPECT_EQ(h.compression, 0);
  const QImage saved(path);
  const QImage& picture = dynamic_cast<SoftwareTarget&>(*window->graphics()).Image();
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB888), picture);
}

TEST_F(MainWindowTest, CancelledSaveWritesNothing) {
  int asked = 0;
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> {
    ++asked;
    // An empty optional stands for the user pressing Cancel.
    return std::nullopt;
  });
  Action("actionSaveBitmap")->trigger();
  // Shows that the action got as far as asking; without this, an action that did nothing would
  // pass as well.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, FailedSaveIsReportedAndTheProgramGoesOn) {
  QTemporaryDir dir;
  // The temporary folder exists but the folder inside it does not, so the file cannot be created
  // there.
  const QString path = dir.filePath("missing-folder/picture.bmp");
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> { return path; });
  Action("actionSaveBitmap")->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(messages[0].text.contains("picture.bmp")) << messages[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(path));
  // Opening another window after the error shows that the failure did not disturb the main window,
  // and the numbering goes on at 2.
  TessellationWindow* window = NewWindow();
  EXPECT_EQ(window->windowTitle(), "Tessellation 2");
}

TEST_F(MainWindowTest, CopyAndSaveWithoutAWindowDoNothing) {
  CloseWindow(First());
  int asked = 0;
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> {
    ++asked;
    return std::nullopt;
  });
  Action("actionSaveBitmap")->trigger();
  Action("actionCopy")->trigger();
  // Without a picture the save action must stop before the dialog, so the hook is never called,
  // and neither action may raise a message.
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(messages.empty());
}

// The controls window does not keep the application alive: closing the main window
// ends the event loop.
TEST_F(MainWindowTest, ExitEndsTheApplication) {
  // Any value other than 0 would do: it tells the timeout's exit from the normal end, which
  // returns 0.
  constexpr int kNotEnded = 7;
  // Queued rather than triggered at once, because the exit has to happen while exec() is running;
  // a quit requested before the loop starts would not end it.
  QTimer::singleShot(0, form.get(), [this] { Action("actionExit")->trigger(); });
  // Ends the loop after ten seconds if the exit failed, so the test fails instead of hanging. The
  // form is the timer's context, so the call is dropped if the form is destroyed first.
  QTimer::singleShot(10000, form.get(), [] { QCoreApplication::exit(kNotEnded); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace velquora
