// Draw mode in a real window: strokes drawn with the mouse in every copy, by both renderers and in
// the SVG, undone, saved and opened.
#include "app/MotifDrawing.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <complex>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/MotifControls.h"
#include "app/Navigation.h"
#include "export/PictureRender.h"
#include "export/SvgDocument.h"
#include "export/SvgTarget.h"
#include "graphics/ClientArea.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"
#include "scene/SceneFile.h"
#include "support/ReferenceGeometry.h"
#include "support/TriangleImages.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

constexpr int kStrokeWidth = 3;
constexpr double kMirrorCheckRadius = 0.55;

class MotifDrawingTest : public AppFixture {
 protected:
  static QImage Picture(const TessellationWindow& window) {
    const auto* software = dynamic_cast<const SoftwareTarget*>(window.graphics());
    EXPECT_NE(software, nullptr);
    return software ? software->Image().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  Point DiskAt(QPoint at) const {
    const QSize size = First()->devicePictureSize();
    return DiskPointFromMouse(at.x(), at.y(), size.width(), size.height()).value_or(Point{9, 9});
  }
  QPoint PixelOf(Point z) const {
    const DrawTarget& g = *First()->graphics();
    return {static_cast<int>(z.re * g.scaleX + g.offsetX),
            static_cast<int>(z.im * g.scaleY + g.offsetY)};
  }
  // Presses the left button at the first disk point's pixel, moves through the others and
  // lets go at the last; the disk points under the pixels it went through, in order.
  std::vector<Point> DragStroke(const std::vector<std::complex<double>>& through) {
    std::vector<Point> drawn;
    for (std::size_t k = 0; k < through.size(); ++k) {
      const QPoint at = PixelOf({through[k].real(), through[k].imag()});
      if (k == 0) {
        QTest::mousePress(First(), Qt::LeftButton, {}, at);
      } else {
        QTest::mouseMove(First(), at);
      }
      drawn.push_back(DiskAt(at));
    }
    QTest::mouseRelease(First(), Qt::LeftButton, {}, PixelOf(drawn.back()));
    return drawn;
  }
};

// Points inside the fundamental triangle of {7, 3}, from m M + c C on by (dm M + dc C) a
// step (M its edge midpoint, C its face centre), carried by `map` into another copy or
// its mirror image.
template <typename Map>
std::vector<std::complex<double>> StrokeThrough(Map map, double m, double c, double dm, double dc) {
  const Vector<Point> t = test::FundamentalTriangle(7, 3);
  std::vector<std::complex<double>> out;
  for (int k = 0; k < 6; ++k) {
    const Point z = t[1] * (m + dm * k) + t[2] * (c + dc * k);
    out.push_back(map(std::complex<double>(z.re, z.im)));
  }
  return out;
}

// One stroke in a turned copy, one in a mirrored one: each shows where it was drawn and
// at its images under the tiling's rotations, worked out here, and not mirrored; the SVG
// has each as one path through the same points, and the per-pixel renderer draws them at
// the same images; undo takes them back one at a time and redo brings them again; the file
// keeps them, byte for byte and pixel for pixel.
TEST_F(MotifDrawingTest, StrokesDrawnWithTheMouseRepeatInEveryCopy) {
  TessellationWindow* window = First();
  Scene wide = window->scene();
  wide.lineThickness = kStrokeWidth;
  window->setScene(wide);
  window->redraw();
  const QImage before = Picture(*window);
  EXPECT_FALSE(tools->motifControls()->drawing());
  activateFrame();
  QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(tools->motifControls()->drawing());
  const QRgb stroke = ToQColor(kDefaultStrokeColor).rgb();

  const std::complex<double> centre{test::FundamentalTriangle(7, 3)[2].re,
                                    test::FundamentalTriangle(7, 3)[2].im};
  const auto turned = [&](std::complex<double> z) {
    return test::RotatedAbout(0.0, 2.0 * test::kPi / 3.0,
                              test::RotatedAbout(centre, 2.0 * test::kPi / 7.0, z));
  };
  const auto mirrored = [&](std::complex<double> z) { return turned(std::conj(z)); };
  std::vector<std::vector<Point>> strokes;
  // Apart in the triangle, so that no image of one lies on the mirror image of the other.
  strokes.push_back(DragStroke(StrokeThrough(turned, 0.5, 0.15, -0.04, 0.06)));
  strokes.push_back(DragStroke(StrokeThrough(mirrored, 0.15, 0.2, 0.02, 0.03)));
  ASSERT_EQ(window->scene().motif.strokes.size(), 2u);
  EXPECT_FALSE(window->isStroking());
  const QImage drawn = Picture(*window);

  for (const std::vector<Point>& points : strokes) {
    for (const Point z : points) {
      const std::vector<Point> images = test::RotationImages(z, 7, 3, 6, 0.85, 0.05);
      ASSERT_GE(images.size(), 21u);
      for (const Point image : images) {
        EXPECT_EQ(drawn.pixel(PixelOf(image)), stroke) << image.re << ", " << image.im;
        // Farther out the triangles are too small for the mirror image to lie clear.
        if (std::hypot(image.re, image.im) < kMirrorCheckRadius) {
          EXPECT_NE(drawn.pixel(PixelOf(Conj(image))), stroke) << image.re << ", " << image.im;
        }
      }
    }
  }

  SvgTarget svg;
  FitWorldWindow(svg, drawn.width(), drawn.height());
  RenderTessellation(svg, window->drawnScene());
  // Each stroke's pass has one stroked element of its style: a path (or, past the pieces a
  // path takes, a group of paths).
  std::vector<test::SvgElement> paths;
  for (const test::SvgElement& element : test::SvgElements(svg.Document())) {
    const auto stroked = element.attributes.find("stroke");
    if ((element.name == "path" || element.name == "g") && stroked != element.attributes.end() &&
        stroked->second == HexOf(kDefaultStrokeColor).toStdString()) {
      paths.push_back(element);
    }
  }
  ASSERT_EQ(paths.size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    const std::vector<test::SvgPiece> pieces = test::SvgPieces(paths[s].attributes.at("d"));
    for (const Point image : test::RotationImages(strokes[s][2], 7, 3, 6, 0.85, 0.05)) {
      const double x = image.re * svg.scaleX + svg.offsetX;
      const double y = image.im * svg.scaleY + svg.offsetY;
      bool found = false;
      for (const test::SvgPiece& piece : pieces) {
        found = found || std::hypot(piece.x1 - x, piece.y1 - y) < 0.01 ||
                std::hypot(piece.x2 - x, piece.y2 - y) < 0.01;
      }
      EXPECT_TRUE(found) << s << ": " << x << ", " << y;
    }
  }

  // The per-pixel renderer draws the same strokes at the same images.
  Scene shaded = window->drawnScene();
  shaded.renderer = kPixelsRenderer;
  const QImage pixels =
      RenderPicture(shaded, drawn.width(), drawn.height()).convertToFormat(QImage::Format_RGB32);
  for (const std::vector<Point>& points : strokes) {
    for (const Point z : points) {
      for (const Point image : test::RotationImages(z, 7, 3, 6, 0.85, 0.05)) {
        EXPECT_EQ(pixels.pixel(PixelOf(image)), stroke) << image.re << ", " << image.im;
      }
    }
  }

  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->scene().motif.strokes.size(), 1u);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Picture(*window) == before);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Picture(*window) == drawn);

  QTemporaryDir dir;
  const QString path = dir.filePath("motif.velquora");
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> { return path; });
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  EXPECT_TRUE(bytes.contains("\"motif\": ["));
  SetOpenFileHook([&](const OpenFileRequest&) -> std::optional<QString> { return path; });
  window->close();
  Settle();
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  TessellationWindow* opened = Active();
  ASSERT_NE(opened, nullptr);
  opened->setClientSize(kClientSide, kClientSide);
  opened->redraw();
  EXPECT_TRUE(Picture(*opened) == drawn);
  EXPECT_EQ(SceneToJson(opened->drawnScene()).toStdString(), bytes.toStdString());
}

// Off, the left button moves the plane again and draws nothing; Clear Motif, pressed on
// the Faces page, takes every stroke away in one step that undo brings back.
TEST_F(MotifDrawingTest, ClearMotifIsOneStepAndDrawOffMovesThePlane) {
  TessellationWindow* window = First();
  const QImage before = Picture(*window);
  activateFrame();
  QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
  const auto along = [](std::complex<double> z) { return z; };
  DragStroke(StrokeThrough(along, 0.5, 0.15, -0.04, 0.06));
  DragStroke(StrokeThrough(along, 0.15, 0.2, 0.02, 0.03));
  const QImage drawn = Picture(*window);
  ASSERT_EQ(window->scene().motif.strokes.size(), 2u);
  EXPECT_EQ(window->undoStack()->count(), 2);

  Control<QTabWidget>("tabs")->setCurrentWidget(Control<QWidget>("facesPage"));
  QPushButton* clear = tools->motifControls()->clearButton();
  ASSERT_TRUE(clear->isVisible());
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_TRUE(window->scene().motif.strokes.empty());
  EXPECT_TRUE(Picture(*window) == before);
  EXPECT_EQ(window->undoStack()->count(), 3);
  window->undoStack()->undo();
  EXPECT_TRUE(Picture(*window) == drawn);

  activateFrame();
  QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_FALSE(tools->motifControls()->drawing());
  DragStroke({{0.1, 0.1}, {0.3, 0.2}});
  EXPECT_EQ(window->scene().motif.strokes.size(), 2u);
  EXPECT_FALSE(window->scene().view.b == IdentityIsometry.b);
}

}  // namespace
}  // namespace velquora
