// Tessellation files in the windows: save and open by menu and shortcut, drops, files
// given at start-up, refused files, and the same picture as velquora-render --scene.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "AppFixture.h"
#include "app/RecentFiles.h"
#include "geometry/Isometry.h"
#include "graphics/SoftwareTarget.h"
#include "scene/SceneFile.h"
#include "scene/TruncationPresets.h"
#include "support/SceneFields.h"
#include "support/SrgbPicture.h"

namespace velquora {
namespace {

struct WindowState {
  const char* name;
  std::function<void(TessellationWindow&)> make;
};

class TessellationFilesTest : public AppFixture {
 protected:
  std::vector<WindowState> States();

  void SetUp() override {
    AppFixture::SetUp();
    activateFrame();
  }

  // Answers the next save dialog with `path`, recording what it was asked.
  void AnswerSave(const QString& path) {
    SetSaveFileHook([this, path](const SaveFileRequest& r) -> std::optional<QString> {
      saveAsked = r;
      return path;
    });
  }
  void AnswerOpen(const QString& path) {
    SetOpenFileHook([this, path](const OpenFileRequest& r) -> std::optional<QString> {
      openAsked = r;
      return path;
    });
  }

  static const QImage& Picture(const TessellationWindow& window) {
    const auto* software = dynamic_cast<const SoftwareTarget*>(window.graphics());
    EXPECT_NE(software, nullptr);
    static const QImage none;
    return software ? software->Image() : none;
  }

  QTemporaryDir dir;
  SaveFileRequest saveAsked;
  OpenFileRequest openAsked;
};

// Both as 32-bit RGB, so that a PNG read back compares with the window's bitmap.
bool SamePixels(const QImage& a, const QImage& b) {
  return a.size() == b.size() &&
         a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The states of the round trip: each made the way a user makes it where that is one
// click, otherwise set on the window as the controls would.
std::vector<WindowState> TessellationFilesTest::States() {
  return {
      {"Defaults", [](TessellationWindow&) {}},
      {"PickedPointDraggedView",
       [](TessellationWindow& w) {
         w.pickWythoffPoint(0.05, 0.02);
         Scene s = w.scene();
         s.view = Compose(Translation({0.31, -0.17}), Rotation(0.4));
         s.view.b.im = -0.0;  // a drag along the real axis leaves a negative zero
         w.setSettings(s);
         w.redraw();
       }},
      {"UniformSnub",
       [this](TessellationWindow& w) {
         ShowPage(1);
         Click("makeSnubUniformButton");
         Scene s = w.scene();
         s.drawSettings.enableSnub = true;
         w.setSettings(s);
         w.redraw();
       }},
      // Random Jitter draws from the program's unseeded generator, so no two of its
      // pictures agree; its field's round trip is the file's test.
      {"KleinHighQualityEveryAdvancedBoxButJitter",
       [](TessellationWindow& w) {
         Scene s = w.scene();
         DrawSettings& d = s.drawSettings;
         d.model = kKleinModel;
         d.highQuality = true;
         d.labelVertices = d.labelAllSegments = d.alternateDraw = true;
         d.drawGrid = d.drawSchwarzTriangle = d.fadeOutColors = true;
         d.midpointSplit = d.isoscelesMesh = d.whiteOverlay = true;
         w.setSettings(s);
         w.redraw();
       }},
      {"ColoursAndFill",
       [](TessellationWindow& w) {
         Scene s = w.scene();
         DrawSettings& d = s.drawSettings;
         d.primalColor = MakeColor(250, 10, 20);
         d.dualColor = MakeColor(1, 2, 3);
         d.boundaryColor = MakeColor(90, 200, 255);
         d.backgroundColor = MakeColor(20, 30, 40);
         d.fillMode = kFillFaces;
         d.vertexFaceColor = MakeColor(200, 100, 0);
         s.lineThickness = 3;
         s.antialias = true;
         w.setScene(s);
         w.redraw();
       }},
  };
}

// Save by Ctrl+Shift+S, open by Ctrl+O: a new window, captioned with the file's name,
// with the same fields and the same picture; velquora-render --scene at the window's
// size draws it pixel for pixel.
TEST_F(TessellationFilesTest, SavedThenOpenedWindowIsTheSameAndSoIsTheRenderersPicture) {
  for (const WindowState& state : States()) {
    SCOPED_TRACE(state.name);
    TessellationWindow* original = NewWindow();
    original->setClientSize(kClientSide, kClientSide - 60);
    Settle();
    // Each state from a new window's, not from what the controls kept of the last one.
    original->setScene(Scene{});
    state.make(*original);
    original->redraw();
    const Scene saved = original->scene();
    const QImage picture = Picture(*original);
    const QString caption = original->windowTitle();

    const QString path = dir.filePath(QString::fromLatin1(state.name) + ".velquora");
    AnswerSave(path);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(saveAsked.title, "Save Tessellation As...");
    EXPECT_EQ(saveAsked.proposedName, caption + ".velquora");
    EXPECT_EQ(saveAsked.defaultSuffix, "velquora");
    EXPECT_EQ(original->windowTitle(), QString::fromLatin1(state.name));

    // A file open in a window would only activate it.
    const QSize size(original->clientWidth(), original->clientHeight());
    CloseWindow(original);
    const int before = form->tessellationWindows().size();
    AnswerOpen(path);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(form->tessellationWindows().size(), before + 1);
    TessellationWindow* opened = Active();
    EXPECT_EQ(openAsked.title, "Open Tessellation...");
    EXPECT_EQ(opened->windowTitle(), QString::fromLatin1(state.name));
    // A click moves the point and leaves the row: the file keeps the point, with no row.
    Scene want = saved;
    const int row = want.truncationIndex;
    for (int k = 0; row >= 0 && k < 3; ++k) {
      if (want.coefficients[k] != TruncationPresets[row][k]) want.truncationIndex = -1;
    }
    ExpectSameScene(want, opened->scene(), false);
    EXPECT_EQ(LoadRecentFiles().front(), QFileInfo(path).absoluteFilePath());

    opened->setClientSize(size.width(), size.height());
    opened->redraw();
    EXPECT_TRUE(SamePixels(Picture(*opened), picture));

    const QString png = dir.filePath(QString::fromLatin1(state.name) + ".png");
    QProcess render;
    render.start(QStringLiteral(VELQUORA_RENDER_PATH),
                 {"--scene", path, "--size",
                  QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()), "-o", png});
    ASSERT_TRUE(render.waitForFinished(-1));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_TRUE(SamePixels(QImage(png), test::Srgb(picture)));
  }
}

TEST_F(TessellationFilesTest, MenuHasTheNewItemsAroundTheSeedsOnes) {
  QMenu* file = form->findChild<QMenu*>("menuFile");
  ASSERT_NE(file, nullptr);
  QStringList texts;
  for (QAction* action : file->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  const auto at = [&](const char* text) { return texts.indexOf(QString::fromUtf8(text)); };
  EXPECT_EQ(at("&New"), 0);
  EXPECT_EQ(at("&Open Tessellation..."), 1);
  EXPECT_EQ(at("Sa&ve"), 2);
  EXPECT_EQ(at("Save Tessellation &As..."), 3);
  EXPECT_EQ(at("&Recent Files"), 4);
  EXPECT_GT(at("&Save as Windows Bitmap..."), 4);
  EXPECT_EQ(texts.back(), "&Exit");
  EXPECT_EQ(Action("actionNew")->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(Action("actionSave")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(Action("actionSaveBitmap")->shortcut(), QKeySequence());
  EXPECT_EQ(Action("actionOpenTessellation")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(Action("actionSaveTessellationAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
}

// The menu opened with the keyboard, the item chosen by its letter.
TEST_F(TessellationFilesTest, MenuItemsWorkFromTheKeyboard) {
  const QString path = dir.filePath("keys.velquora");
  AnswerSave(path);
  QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
  QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_A);  // Save Tessellation &As...
  ASSERT_TRUE(QFileInfo::exists(path));

  // Its window closed, the file opens in a new one.
  CloseWindow(First());
  AnswerOpen(path);
  const int before = form->tessellationWindows().size();
  QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
  menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_O);  // &Open Tessellation...
  EXPECT_EQ(form->tessellationWindows().size(), before + 1);
  EXPECT_EQ(Active()->windowTitle(), "keys");
}

TEST_F(TessellationFilesTest, CancelledDialogsAndNoWindowDoNothing) {
  SetSaveFileHook([](const SaveFileRequest&) { return std::optional<QString>(); });
  SetOpenFileHook([](const OpenFileRequest&) { return std::optional<QString>(); });
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(form->tessellationWindows().size(), 1);
  EXPECT_EQ(First()->windowTitle(), "Tessellation 1");
  EXPECT_TRUE(LoadRecentFiles().isEmpty());

  CloseWindow(First());
  bool asked = false;
  SetSaveFileHook([&](const SaveFileRequest&) {
    asked = true;
    return std::optional<QString>();
  });
  Action("actionSaveTessellationAs")->trigger();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(messages.empty());
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A refused file says why, naming the file; no window opens, nothing else changes.
TEST_F(TessellationFilesTest, BrokenFilesOpenNothingAndSayWhy) {
  struct Case {
    const char* name;
    QByteArray text;
    const char* message;
  };
  const Case cases[] = {
      {"empty.velquora", "", "the file is empty"},
      {"range.velquora", "{\"format\": \"velquora-tessellation\", \"version\": 1, \"q\": 1}",
       "q: 1 is outside 3..100"},
      {"brackets.velquora", QByteArray(10 << 20, '['), "larger than 1 MB"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    WriteBytes(path, c.text);
    messages.clear();
    AnswerOpen(path);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form->tessellationWindows().size(), 1) << c.name;
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(messages[0].text.startsWith(QDir::toNativeSeparators(path) + ": " + c.message))
        << messages[0].text.toStdString();
  }
  AnswerOpen(dir.path());
  messages.clear();
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.endsWith("a folder, not a tessellation file"));
  EXPECT_EQ(form->tessellationWindows().size(), 1);
  EXPECT_TRUE(LoadRecentFiles().isEmpty());
}

// A file whose row was edited opens drawing that row, and the status bar says which
// coefficients were left, naming the file; no message box stops the user.
TEST_F(TessellationFilesTest, AnEditedRowOpensWithAWarningInTheStatusBar) {
  const QString path = dir.filePath("edited.velquora");
  WriteBytes(path,
             "{\"format\": \"velquora-tessellation\", \"version\": 1, \"truncation\": 8, "
             "\"coefficients\": [1, 0, 0]}");
  messages.clear();
  AnswerOpen(path);
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(form->tessellationWindows().size(), 2);
  EXPECT_EQ(Active()->scene().coefficients, (std::array<double, 3>{0, 0, 1}));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(form->statusBar()->currentMessage().startsWith(
      QDir::toNativeSeparators(path) + ": coefficients [1, 0, 0] disagree with truncation 8"))
      << form->statusBar()->currentMessage().toStdString();
}

// Dropping files on the frame opens the .velquora ones; others are not taken.
TEST_F(TessellationFilesTest, DroppedFilesOpen) {
  Scene scene;
  scene.p = 8;
  const QString a = dir.filePath("dropped a.velquora");
  const QString b = dir.filePath("b.velquora");
  ASSERT_TRUE(SaveSceneFile(a, scene, nullptr));
  ASSERT_TRUE(SaveSceneFile(b, Scene{}, nullptr));
  const QString text = dir.filePath("notes.txt");
  WriteBytes(text, "not a tessellation");

  QMimeData other;
  other.setUrls({QUrl::fromLocalFile(text)});
  const QPoint at = form->rect().center();
  QDragEnterEvent refused(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());

  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(text), QUrl::fromLocalFile(b)});
  QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  const QList<TessellationWindow*> children = form->tessellationWindows();
  ASSERT_EQ(children.size(), 3);
  EXPECT_EQ(children[1]->windowTitle(), "dropped a");
  EXPECT_EQ(children[1]->scene().p, 8);
  EXPECT_EQ(children[2]->windowTitle(), "b");
  EXPECT_EQ(Active(), children[2]);
  EXPECT_TRUE(messages.empty());
}

// velquora FILE...: each file opens, in place of the first empty window.
class StartFilesTest : public TessellationFilesTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Scene klein;
    klein.drawSettings.model = kKleinModel;
    ASSERT_TRUE(SaveSceneFile(dir.filePath("one.velquora"), klein, nullptr));
    ASSERT_TRUE(SaveSceneFile(dir.filePath("two.velquora"), Scene{}, nullptr));
    startFiles = {dir.filePath("one.velquora"), dir.filePath("missing.velquora"),
                  dir.filePath("two.velquora")};
    resizeFirstWindow = false;
    TessellationFilesTest::SetUp();
  }
};

TEST_F(StartFilesTest, OpenEachNamedFileInsteadOfTheFirstWindow) {
  const QList<TessellationWindow*> children = form->tessellationWindows();
  ASSERT_EQ(children.size(), 2);
  EXPECT_EQ(children[0]->windowTitle(), "one");
  EXPECT_EQ(children[0]->scene().drawSettings.model, kKleinModel);
  EXPECT_EQ(children[1]->windowTitle(), "two");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.endsWith("missing.velquora: no such file"));
  // The windows are numbered from 1 still.
  EXPECT_EQ(NewWindow()->windowTitle(), "Tessellation 1");
}

class OnlyBadStartFilesTest : public TessellationFilesTest {
 protected:
  void SetUp() override {
    startFiles = {QStringLiteral("/nonexistent/x.velquora")};
    TessellationFilesTest::SetUp();
  }
};

TEST_F(OnlyBadStartFilesTest, LeaveTheEmptyFirstWindow) {
  ASSERT_EQ(form->tessellationWindows().size(), 1);
  EXPECT_EQ(First()->windowTitle(), "Tessellation 1");
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace velquora
