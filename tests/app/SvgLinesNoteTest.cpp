// The export dialog of a window drawn by pixels tells, with SVG chosen, that SVG draws lines.
#include "app/SvgLinesNote.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <utility>

#include "app/ExportDialog.h"

namespace velquora {
namespace {

// A note is shown while the Format list has SVG chosen, and PDF too for a note that
// follows it; the rows are chosen by keys, from PNG down to BMP.
TEST(SvgLinesNote, ShownWhileItsFormatsAreChosen) {
  for (const auto& [text, withPdf] : {std::pair{kSvgLinesNote, false}, {kExactArcsNote, true}}) {
    SCOPED_TRACE(text);
    ExportDialog dialog(nullptr, 200, 200, false);
    AddSvgLinesNote(dialog, text, withPdf);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* format = dialog.findChild<QComboBox*>(QStringLiteral("formatCombo"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("svgLinesNote"));
    ASSERT_NE(format, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QString::fromLatin1(text));
    format->setFocus();
    while (format->currentIndex() > 0) QTest::keyClick(format, Qt::Key_Up);
    for (int row = 0; row < format->count(); ++row) {
      if (row > 0) QTest::keyClick(format, Qt::Key_Down);
      ASSERT_EQ(format->currentIndex(), row);
      const QString chosen = format->currentText();
      EXPECT_EQ(note->isVisible(), chosen == "SVG" || (withPdf && chosen == "PDF"))
          << chosen.toStdString();
    }
  }
}

// Which note a window's scene gets: the pixels' one, the image fill's, or the exact arcs'.
TEST(SvgLinesNote, EachSceneGetsItsNote) {
  Scene pixels;
  pixels.renderer = kPixelsRenderer;
  Scene imaged;
  imaged.drawSettings.fillMode = kFillImage;
  imaged.image.path = QStringLiteral("/tmp/picture.png");
  Scene withoutPicture = imaged;
  withoutPicture.image.path.clear();
  Scene bandFaces;
  bandFaces.drawSettings.model = kBandModel;
  bandFaces.drawSettings.fillMode = kFillFaces;
  Scene kleinTriangles;
  kleinTriangles.drawSettings.model = kKleinModel;
  kleinTriangles.drawSettings.fillMode = kFillTriangles;
  const struct {
    Scene scene;
    const char* text;
    bool withPdf;
  } cases[] = {{pixels, kSvgLinesNote, false},         {imaged, kVectorImageNote, false},
               {withoutPicture, kExactArcsNote, true}, {bandFaces, kVectorFillNote, false},
               {kleinTriangles, kExactArcsNote, true}, {Scene{}, kExactArcsNote, true}};
  for (const auto& c : cases) {
    const ExportNote note = ExportNoteFor(c.scene);
    EXPECT_STREQ(note.text, c.text);
    EXPECT_EQ(note.withPdf, c.withPdf) << c.text;
  }
}

}  // namespace
}  // namespace velquora
