// Windows as documents: Save and Ctrl+S, the modified mark, the question before changes
// are lost (closing a window, Exit), and a file that is already open.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <deque>

#include "AppFixture.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

class DocumentTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    activateFrame();
  }

  // Answers every save dialog with `path`, recording what each one asked.
  void AnswerSave(const QString& path) {
    SetSaveFileHook([this, path](const SaveFileRequest& r) -> std::optional<QString> {
      saveAsked.push_back(r);
      return path;
    });
  }
  void AnswerOpen(const QString& path) {
    SetOpenFileHook([path](const OpenFileRequest&) -> std::optional<QString> { return path; });
  }

  // p as the file holds it; 0 when it cannot be read.
  static int SavedP(const QString& path) {
    Scene scene;
    return LoadSceneFile(path, scene, nullptr) ? scene.p : 0;
  }

  // The active window saved to `name` in the test folder with p = 7 and changed
  // afterwards: p typed as 8.
  TessellationWindow* ChangedSavedWindow(const QString& name) {
    const QString path = dir.filePath(name);
    TessellationWindow* window = Active();
    TypeInto("pEdit", "7");
    AnswerSave(path);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(SavedP(path), 7);
    TypeInto("pEdit", "8");
    EXPECT_EQ(window->scene().p, 8);
    EXPECT_TRUE(window->isWindowModified());
    return window;
  }

  // The frame's title as the window system shows it, the mark in place of "[*]".
  QString ShownTitle() const { return form->windowHandle()->title(); }

  QTemporaryDir dir;
  std::vector<SaveFileRequest> saveAsked;
};

// Ctrl+S on a window without a file is Save As; once it has one, Ctrl+S writes it
// without asking.
TEST_F(DocumentTest, CtrlSSavesAsFirstThenWritesTheWindowsFile) {
  const QString path = dir.filePath("plain.velquora");
  AnswerSave(path);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(saveAsked.size(), 1u);
  EXPECT_EQ(saveAsked[0].title, "Save Tessellation As...");
  EXPECT_EQ(saveAsked[0].proposedName, "Tessellation 1.velquora");
  EXPECT_EQ(SavedP(path), 7);
  EXPECT_EQ(First()->windowTitle(), "plain");
  EXPECT_EQ(First()->filePath(), path);

  TypeInto("pEdit", "9");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saveAsked.size(), 1u);
  EXPECT_EQ(SavedP(path), 9);
  EXPECT_FALSE(First()->isWindowModified());
  EXPECT_TRUE(messages.empty());
}

// The mark follows every kind of change (a setting, a colour, the view) and goes with
// a save; the frame's title names the active window.
TEST_F(DocumentTest, TheModifiedMarkComesWithAChangeAndGoesWithASave) {
  EXPECT_EQ(ShownTitle(), QString::fromUtf8("Tessellation 1 — Velquora"));
  SetColorHook([](const ColorRequest&) { return std::optional<QColor>(QColor(200, 10, 10)); });
  const std::function<void()> changes[] = {
      [this] { Click("gridCheck"); },
      [this] { Click("primalSwatch"); },
      [this] {
        QTest::mousePress(First(), Qt::LeftButton, {}, QPoint(200, 200));
        QTest::mouseMove(First(), QPoint(240, 180));
        QTest::mouseRelease(First(), Qt::LeftButton, {}, QPoint(240, 180));
      },
  };
  const QString path = dir.filePath("marked.velquora");
  AnswerSave(path);
  for (const auto& change : changes) {
    change();
    EXPECT_TRUE(First()->isWindowModified());
    EXPECT_EQ(First()->frame()->windowTitle(), First()->windowTitle());
    EXPECT_TRUE(ShownTitle().endsWith(QString::fromUtf8("* — Velquora")))
        << ShownTitle().toStdString();
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(First()->isWindowModified());
    EXPECT_EQ(ShownTitle(), QString::fromUtf8("marked — Velquora"));
  }
  Scene saved;
  ASSERT_TRUE(LoadSceneFile(path, saved, nullptr));
  EXPECT_TRUE(saved.drawSettings.drawGrid);
  EXPECT_EQ(saved.drawSettings.primalColor, MakeColor(200, 10, 10));
  EXPECT_NE(saved.view.b.re, 0.0);

  CloseWindow(First());
  EXPECT_EQ(ShownTitle(), "Velquora");
}

// A maximised window's frame adds its name to the title itself: the name appears once,
// with the mark, and the title is the plain one again when the frame is restored.
TEST_F(DocumentTest, AMaximisedWindowIsNamedOnceInTheTitle) {
  First()->frame()->showMaximized();
  Settle();
  EXPECT_EQ(ShownTitle(), "Velquora - [Tessellation 1]");
  Click("gridCheck");
  EXPECT_EQ(ShownTitle(), "Velquora* - [Tessellation 1]");
  First()->frame()->showNormal();
  Settle();
  EXPECT_EQ(ShownTitle(), QString::fromUtf8("Tessellation 1* — Velquora"));
}

// Closing a changed window (its frame, as the X does, or Ctrl+W) asks about the changes:
// Save writes them and closes, Discard closes, Cancel keeps the window as it is.
TEST_F(DocumentTest, ClosingAChangedWindowAsksWhatToDoWithTheChanges) {
  const struct {
    const char* name;
    SaveAnswer answer;
    bool byKey;
    int savedP;
    bool closed;
  } cases[] = {
      {"save", SaveAnswer::Save, true, 8, true},
      {"discard", SaveAnswer::Discard, false, 7, true},
      {"cancel", SaveAnswer::Cancel, false, 7, false},
      {"cancel by key", SaveAnswer::Cancel, true, 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWindow();
    const QString file = QString::fromLatin1(c.name) + ".velquora";
    QPointer<TessellationWindow> window = ChangedSavedWindow(file);
    QPointer<QMdiSubWindow> frame = window->frame();
    questions.clear();
    saveAnswer = c.answer;
    if (c.byKey) {
      QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    } else {
      frame->close();
    }
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], QStringLiteral("Save changes to %1?").arg(c.name));
    if (c.closed) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }));
    } else {
      Settle();
      EXPECT_FALSE(frame.isNull());
    }
    EXPECT_EQ(SavedP(dir.filePath(file)), c.savedP);
    if (!c.closed) {
      EXPECT_TRUE(window->isWindowModified());
      EXPECT_EQ(window->scene().p, 8);
    }
  }
}

// Save on a window without a file asks for one; cancelling that dialog keeps the window.
TEST_F(DocumentTest, SaveWithACancelledDialogKeepsTheWindow) {
  Click("gridCheck");
  QPointer<QMdiSubWindow> frame = First()->frame();
  saveAnswer = SaveAnswer::Save;
  bool asked = false;
  SetSaveFileHook([&](const SaveFileRequest&) {
    asked = true;
    return std::optional<QString>();
  });
  frame->close();
  Settle();
  EXPECT_TRUE(asked);
  ASSERT_FALSE(frame.isNull());
  EXPECT_TRUE(First()->isWindowModified());
}

// The real box: its text, its three buttons, Save the default; Discard clicked.
TEST_F(DocumentTest, TheQuestionIsABoxWithSaveDiscardAndCancel) {
  SetSaveQuestionHook({});
  Click("gridCheck");
  QPointer<QMdiSubWindow> frame = First()->frame();
  QString text;
  QMessageBox::StandardButtons buttons;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    buttons = box->standardButtons();
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
    QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
  });
  frame->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }));
  EXPECT_EQ(text, "Save changes to Tessellation 1?");
  EXPECT_EQ(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

// Exit asks about every changed window in turn; a Cancel stops it with the program
// still running, otherwise the answers are carried out and the frame closes.
TEST_F(DocumentTest, ExitAsksAboutEveryChangedWindow) {
  ChangedSavedWindow("one.velquora");
  NewWindow();
  ChangedSavedWindow("two.velquora");
  NewWindow();  // unchanged: no question

  std::deque<SaveAnswer> answers = {SaveAnswer::Discard, SaveAnswer::Cancel};
  SetSaveQuestionHook([&](const QString& text) {
    questions.push_back(text);
    const SaveAnswer next = answers.front();
    answers.pop_front();
    return next;
  });
  Action("actionExit")->trigger();
  EXPECT_EQ(questions, (std::vector<QString>{"Save changes to one?", "Save changes to two?"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->tessellationWindows().size(), 3);

  questions.clear();
  answers = {SaveAnswer::Save, SaveAnswer::Save};
  Action("actionExit")->trigger();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(SavedP(dir.filePath("one.velquora")), 8);
  EXPECT_EQ(SavedP(dir.filePath("two.velquora")), 8);
}

// Opening a file that a window shows, by its own path or another one (a link), makes
// that window active and opens no other.
TEST_F(DocumentTest, AFileAlreadyOpenActivatesItsWindow) {
  const QString path = dir.filePath("shown.velquora");
  AnswerSave(path);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  const QString link = dir.filePath("link.velquora");
  ASSERT_TRUE(QFile::link(path, link));
  for (const QString& spelling : {path, link, dir.path() + "/./shown.velquora"}) {
    SCOPED_TRACE(spelling.toStdString());
    NewWindow();
    AnswerOpen(spelling);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Active(), First());
    EXPECT_EQ(tools->boundWindow(), First());
  }
  EXPECT_EQ(form->tessellationWindows().size(), 4);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace velquora
