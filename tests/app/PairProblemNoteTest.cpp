// A pair typed into the p and q boxes that draws no tiling is named under the boxes and in the
// frame's status bar, and both go once the pair is hyperbolic again.
#include "app/PairProblemNote.h"

#include <QLabel>
#include <QStatusBar>

#include "AppFixture.h"

namespace velquora {
namespace {

using PairProblemNoteTest = AppFixture;

const QString kMinus = QString(QChar(0x2212));

QString Rule() {
  return QStringLiteral(": (p %1 2)(q %1 2) must be greater than 4").arg(kMinus);
}

TEST_F(PairProblemNoteTest, TheWordsShowUnderTheBoxesAndInTheStatusBar) {
  struct Case {
    const char* box;
    QString typed;
    QString words;  // empty for a hyperbolic pair
  };
  const Case cases[] = {
      {"pEdit", QStringLiteral("6"), QStringLiteral("{6, 3} is Euclidean") + Rule()},
      {"pEdit", QStringLiteral("5"), QStringLiteral("{5, 3} is spherical") + Rule()},
      {"pEdit", QStringLiteral("7"), QString()},
      {"qEdit", QStringLiteral("2"),
       QStringLiteral("{7, 2} has no polygons: p and q must be at "
                      "least 3")},
      {"qEdit", QStringLiteral("4"), QString()},
      {"pEdit", QStringLiteral("4"), QStringLiteral("{4, 4} is Euclidean") + Rule()},
  };
  ShowPage(0);
  const QLabel* note = Control<QLabel>("pairProblemNote");
  const QLineEdit* p = Control<QLineEdit>("pEdit");
  const QLineEdit* q = Control<QLineEdit>("qEdit");
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());
  for (const Case& c : cases) {
    TypeInto(c.box, c.typed);
    Settle();
    const bool shown = !c.words.isEmpty();
    EXPECT_EQ(note->isVisible(), shown) << c.box << " " << c.typed.toStdString();
    EXPECT_EQ(form->statusBar()->currentMessage(), c.words);
    if (!shown) continue;
    EXPECT_EQ(note->text(), c.words);
    // Just under both boxes, within the page, and tall enough for its wrapped words.
    const QRect at = note->geometry();
    EXPECT_GT(at.top(), p->geometry().bottom());
    EXPECT_LT(at.top(), p->geometry().bottom() + p->height());
    EXPECT_LE(at.left(), p->geometry().left());
    EXPECT_GE(at.right(), q->geometry().right());
    EXPECT_TRUE(note->parentWidget()->rect().contains(at));
    EXPECT_GE(at.height(), note->heightForWidth(at.width()));
    // What the user sees there: the note's own pixels, not the controls it covers.
    const QImage seen = tools->grab().toImage();
    const QPoint corner = note->mapTo(tools.get(), QPoint(at.width() / 2, 1));
    EXPECT_EQ(seen.pixelColor(corner), note->palette().color(QPalette::ToolTipBase));
  }
}

}  // namespace
}  // namespace velquora
