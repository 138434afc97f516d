// The pair's note: placed under the boxes in tooltip colours, and its words in the status bar.
#include "app/PairProblemNote.h"

#include <QStatusBar>

#include "scene/PairWords.h"

namespace velquora {

namespace {

// Room between the boxes and the note, and around its words.
constexpr int kNoteGap = 2;
constexpr int kNoteMargin = 3;

}  // namespace

PairProblemNote::PairProblemNote(QWidget* page, const QRect& boxes) : QLabel(page), boxes_(boxes) {
  setObjectName(QStringLiteral("pairProblemNote"));
  setWordWrap(true);
  setMargin(kNoteMargin);
  setFrameShape(QFrame::Box);
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setAutoFillBackground(true);
  hide();
}

void PairProblemNote::showFor(int p, int q, QStatusBar* statusBar) {
  const std::optional<std::string> problem = PairProblem(p, q);
  const QString words = problem ? QString::fromStdString(*problem) : QString();
  // Only its own message is taken back: a file's warning shown since stays.
  if (shownOn_ && shownOn_->currentMessage() == text() && !text().isEmpty() && words != text()) {
    shownOn_->clearMessage();
  }
  shownOn_ = nullptr;
  setText(words);
  if (!problem) {
    hide();
    return;
  }
  const int left = kNoteGap;
  const int width = parentWidget()->width() - 2 * kNoteGap;
  setGeometry(left, boxes_.bottom() + 1 + kNoteGap, width, heightForWidth(width));
  raise();
  show();
  if (statusBar) {
    statusBar->showMessage(words);
    shownOn_ = statusBar;
  }
}

}  // namespace velquora
