// The SVG note of the export dialog, following its Format list.
#include "app/SvgLinesNote.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

#include "tiling/FillPass.h"

namespace velquora {

// The first match wins: a Pixels scene with an image fill gets kSvgLinesNote, not
// kVectorImageNote. An image fill with an empty path matches no case and ends at kExactArcsNote.
ExportNote ExportNoteFor(const Scene& scene) {
  if (scene.renderer == kPixelsRenderer) return {kSvgLinesNote, false};
  if (scene.drawSettings.fillMode == kFillImage && !scene.image.path.isEmpty()) {
    return {kVectorImageNote, false};
  }
  const DrawSettings& s = scene.drawSettings;
  if ((s.fillMode == kFillFaces || s.fillMode == kFillTriangles) && !FillPassDrawsModel(s.model)) {
    return {kVectorFillNote, false};
  }
  return {kExactArcsNote, true};
}

void AddSvgLinesNote(QDialog& dialog, const char* text, bool withPdf) {
  auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
  auto* format = dialog.findChild<QComboBox*>(QStringLiteral("formatCombo"));
  auto* problem = dialog.findChild<QLabel*>(QStringLiteral("lblProblem"));
  if (layout == nullptr || format == nullptr || problem == nullptr) return;
  auto* note = new QLabel(QString::fromLatin1(text), &dialog);
  note->setObjectName(QStringLiteral("svgLinesNote"));
  note->setWordWrap(true);
  // Inserting at the problem label's own index pushes that label down; were it not directly in
  // this layout, the index would be -1 and the note would go last.
  layout->insertWidget(layout->indexOf(problem), note);
  const auto follow = [note, format, withPdf] {
    const QString chosen = format->currentText();
    note->setVisible(chosen == QLatin1String("SVG") || (withPdf && chosen == QLatin1String("PDF")));
  };
  // With the note as context, the connection ends when the note is destroyed.
  QObject::connect(format, &QComboBox::currentIndexChanged, note, follow);
  // The signal reports only later changes, so the initial row is applied here.
  follow();
}

}  // namespace velquora
