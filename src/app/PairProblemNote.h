// The note under the p and q boxes that says why the pair they hold draws no tiling.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QRect>

class QStatusBar;

namespace velquora {

// Hidden while the boxes hold a hyperbolic pair. Otherwise it shows the pair's words
// (PairProblem) in a balloon just under the boxes, over the controls below it, and the
// status bar shows them too until the pair is hyperbolic again.
class PairProblemNote : public QLabel {
  Q_OBJECT

 public:
  // On `page`, under `boxes` (the p and q boxes with their up-downs, in the page's pixels).
  PairProblemNote(QWidget* page, const QRect& boxes);

  // Shows or hides the words for the typed pair; `statusBar` may be null.
  void showFor(int p, int q, QStatusBar* statusBar);

 private:
  QRect boxes_;
  QPointer<QStatusBar> shownOn_;
};

}  // namespace velquora
