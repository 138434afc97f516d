// The controls window's tooltip texts, and the Truncation rows' tips worked out from their
// coefficients.
#include "app/ControlTips.h"

#include <QComboBox>
#include <QWidget>
#include <cstddef>

#include "app/ControlText.h"
#include "app/UpDown.h"
#include "scene/SettingLimits.h"
#include "scene/TruncationPresets.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

// The experimental figures, as src/tiling draws them (BuildMidpointSplitMotif,
// BuildIsoscelesMeshMotif, and the last passes of RenderTessellation).
struct FixedTip {
  const char* control;
  // Plain text in UTF-8, not markup: it is escaped before it is shown.
  const char* tip;
};
// Tips whose wording is fixed. Those that quote a limit, a step or the number of grid lines are
// put together in ControlTips instead. A control belongs in one of the two places: these are
// appended last, so for a name in both, this text would replace the other.
const FixedTip kTips[] = {
    {"modelCombo",
     "Poincaré: lines are circle arcs meeting the rim at right angles, angles are "
     "true. Klein: lines are straight chords, angles are not true."},
    {"qualityGroup",
     "Low: every line of the Poincaré model is drawn as a straight chord. High: "
     "as its true circle arc."},
    {"rendererGroup",
     "Lines: the lines around the view, as many copies as Max. Vertices allows. "
     "Pixels: every pixel on its own, to the rim; labels, jitter, fading and the "
     "experimental figures are drawn by Lines only."},
    {"truncationCombo",
     "Where the Wythoff point lies in the fundamental triangle (a vertex, an "
     "edge midpoint and a face centre of the tiling); the figures are built "
     "from it. A right-button drag in the picture picks it instead."},
    {"primalSwatch", "The colour of the primal figure: click, or press Space, to choose it"},
    {"primalCheck", "Draws the primal figure, the tiling built from the Wythoff point"},
    {"dualSwatch", "The colour of the dual figure: click, or press Space, to choose it"},
    {"dualCheck", "Draws the dual figure of the tiling built from the Wythoff point"},
    {"snubSwatch", "The colour of the snub figure: click, or press Space, to choose it"},
    {"snubCheck",
     "Draws the snub figure, built from the Wythoff point (Snub Parity says which "
     "of its two mirror images)"},
    {"boundarySwatch", "The colour of the disk's rim: click, or press Space, to choose it"},
    {"boundaryCheck", "Draws the rim of the disk, the circle at infinity"},
    {"backgroundSwatch", "The colour behind the picture: click, or press Space, to choose it"},
    {"driverCombo",
     "How the window draws its picture: with the built-in software renderer or "
     "with OpenGL on the graphics card"},
    {"antialiasCheck", "Draws the lines with smoothed edges"},
    {"coefficient0Edit", "The Wythoff coefficient of the vertex (shown, not typed)"},
    {"coefficient1Edit", "The Wythoff coefficient of the edge midpoint (shown, not typed)"},
    {"coefficient2Edit", "The Wythoff coefficient of the face centre (shown, not typed)"},
    {"snubParityGroup", "Which of the two mirror-image snub figures is drawn"},
    {"labelVerticesCheck",
     "Writes beside each copy of the figure the number of the copy, in "
     "brackets for a mirror image"},
    {"labelSegmentsCheck",
     "Writes at the middle of every line its copy's number and its own, "
     "copy:line"},
    {"jitterCheck", "Moves both ends of every line by a small random amount"},
    {"alternateDrawCheck",
     "In the Poincaré model at high quality, draws every arc as a row of "
     "dots instead of a curve"},
    {"schwarzTriangleCheck", "Draws the fundamental (Schwarz) triangle in white and fills it"},
    {"fadeCheck", "Darkens every line towards the rim, to black at the rim"},
    {"resetOrientationButton", "Puts the view back where it started: no drag, no turn"},
    {"makeSnubUniformButton",
     "Moves the Wythoff point to where the snub figure's edges are all "
     "equally long"},
    {"midpointSplitCheck",
     "Experimental 1: draws in white, in every copy, the fundamental "
     "triangle (vertex, edge midpoint, face centre) split at the midpoint "
     "of its side from the vertex to the face centre, with lines from that "
     "midpoint to the edge midpoint and to the next such midpoint round "
     "the face, and from the edge midpoint to that one"},
    {"isoscelesMeshCheck",
     "Experimental 2: draws in white, in every copy, a mesh of small "
     "triangles over the isosceles triangle of an edge's two vertices and "
     "its face's centre, each side cut into quarters"},
    {"whiteOverlayCheck",
     "Experimental 3: sets white before the last lines (Schwarz triangle, "
     "rim), which then set their own colours: it changes nothing in the "
     "picture"},
    {"fillGroup",
     "None: no faces. Faces: the faces around the vertices, the edge midpoints and "
     "the face centres, and the snub's triangles, each kind in its colour. "
     "Triangles: every copy of the fundamental triangle, mirror images in the "
     "second colour. Image: the picture of the Image group, copied by the tiling's "
     "symmetries (drawn by the per-pixel renderer)."},
    {"vertexFacesSwatch",
     "The colour of the faces around the vertices (and of the triangles): "
     "click, or press Space, to choose it"},
    {"edgeFacesSwatch",
     "The colour of the faces around the edge midpoints (and of the mirrored "
     "triangles): click, or press Space, to choose it"},
    {"centreFacesSwatch",
     "The colour of the faces around the face centres: click, or press "
     "Space, to choose it"},
    {"snubFacesSwatch", "The colour of the snub's triangles: click, or press Space, to choose it"},
};

// The fundamental triangle's points, in the order of the coefficients.
const char* const kTrianglePoints[3] = {"the vertex", "the edge midpoint", "the face centre"};

// The rows of the Driver list, as ControlBindings numbers them.
const char* const kDriverTips[] = {
    "Windows GDI: the built-in software renderer, which draws the picture in memory",
    "OpenGL: draws the picture with the graphics card"};

// A tip as rich text: Qt wraps only those, and shows a plain one as one line however long.
QString AsWrappedTip(const QString& plain) {
  // The escaping matters for tips such as the one for p, whose rule contains "> 4": the sign
  // becomes an entity and is shown as typed instead of being read as markup. The paragraph tag is
  // what makes Qt take the string for rich text.
  return QStringLiteral("<p>%1</p>").arg(plain.toHtmlEscaped());
}

}  // namespace

// Needs a window whose .ui is already set up, because the steps are read from its UpDown children.
// The order of the result carries no meaning as long as each name occurs once.
std::vector<ControlTip> ControlTips(const QWidget& controlsWindow) {
  const auto steps = [&controlsWindow](const char* arrows, const char* what) {
    // Looked up by name and type together. Where no such arrows are found the tip falls back to a
    // step of 1; arrows with an increment of 10 give "up or down by 10".
    const auto* upDown = controlsWindow.findChild<const UpDown*>(QLatin1String(arrows));
    return QStringLiteral("Steps %1 up or down by %2")
        .arg(QLatin1String(what))
        .arg(upDown != nullptr ? upDown->increment() : 1);
  };
  // The inequality is strict, which leaves only hyperbolic pairs: {5,4} gives 3 * 2 = 6 and
  // passes, while the flat square tiling {4,4} gives 2 * 2 = 4 and does not.
  const QString pairRule = QStringLiteral("the pair must have (p - 2)(q - 2) > 4");
  // Chained arg calls fill the lowest-numbered mark left, so their order must follow the numbers:
  // minimum, maximum, then the pair rule. One call replaces every occurrence of its mark, which is
  // how the single kGridLines fills both places in the grid's tip.
  std::vector<ControlTip> tips = {
      {"pEdit", QStringLiteral("p: the number of sides of each face of the {p,q} tiling (%1 to "
                               "%2; %3)")
                    .arg(kMinP)
                    .arg(kMaxP)
                    .arg(pairRule)},
      {"pArrows", steps("pArrows", "p")},
      {"qEdit", QStringLiteral("q: the number of faces that meet at each vertex (%1 to %2; %3)")
                    .arg(kMinQ)
                    .arg(kMaxQ)
                    .arg(pairRule)},
      {"qArrows", steps("qArrows", "q")},
      {"maxVerticesEdit", QStringLiteral("The most copies of the figure drawn, one for each "
                                         "vertex of the tiling reached from the centre "
                                         "outwards (%1 to %2)")
                              .arg(kMinVertices)
                              .arg(kMaxVertices)},
      {"maxVerticesArrows", steps("maxVerticesArrows", "Max. Vertices")},
      {"lineWidthEdit", QStringLiteral("The width of the lines in pixels (%1 to %2)")
                            .arg(kMinLineThickness)
                            .arg(kMaxLineThickness)},
      {"lineWidthArrows", steps("lineWidthArrows", "the line width")},
      {"gridCheck", QStringLiteral("Draws a green square grid of %1 by %1 lines behind the tiling")
                        .arg(kGridLines)},
  };
  // The conversion must be from UTF-8: the é of Poincaré takes two bytes there, and reading them
  // as Latin-1 would show two wrong characters.
  for (const FixedTip& fixed : kTips) tips.push_back({fixed.control, QString::fromUtf8(fixed.tip)});
  return tips;
}

// Counts the row's non-zero weights and chooses the wording by that count: one puts the point at a
// corner, two on a side, three inside the triangle.
QString TruncationTip(int row) {
  // Also covers -1, the index of a list without a selection. The test must come before the lookup,
  // since the row indexes both the weights and the names.
  if (row < 0 || row >= kTruncationPresetCount) return {};
  const double* weights = TruncationPresets[row];
  int nonZero[3] = {};
  int count = 0;
  for (int k = 0; k < 3; ++k) {
    // Collects the corners that have a weight, in ascending order. Weights of 1, 0 and 2 would
    // leave nonZero starting with 0, 2 and count at 2; the entries from count on mean nothing. The
    // comparison is exact, so however small a weight is, it counts unless it is zero.
    if (weights[k] != 0.0) nonZero[count++] = k;
  }
  const QString name = QString::fromLatin1(kTruncationNames[row]);
  const auto point = [](int k) { return QString::fromLatin1(kTrianglePoints[k]); };
  // The same formatting as the coefficient boxes, so a weight reads alike in the tip and in the
  // window, with the user's decimal separator.
  const auto weight = [weights](int k) { return CoefficientText(weights[k]); };
  // A zero coefficient puts the point on the side opposite its corner; the line from
  // that corner is aimed by the weights of the other two.
  switch (count) {
    case 1:
      return QStringLiteral("%1: the Wythoff point at %2").arg(name, point(nonZero[0]));
    case 2: {
      // The three indices 0, 1 and 2 add up to 3, so taking away the two in use leaves the third:
      // with 0 and 2 in use, 3 - 0 - 2 = 1, the edge midpoint.
      const int opposite = 3 - nonZero[0] - nonZero[1];
      // All the texts go into one arg call, which fills the marks in a single pass, so nothing
      // inserted is searched for marks again. The corners %2 and %3 are each named twice, the
      // second time beside their own weights.
      return QStringLiteral(
                 "%1: the Wythoff point on the side from %2 to %3, where the line from %4 "
                 "aimed %5 towards %2 and %6 towards %3 meets it")
          .arg(name, point(nonZero[0]), point(nonZero[1]), point(opposite), weight(nonZero[0]),
               weight(nonZero[1]));
    }
    default:
      // With all three weights in play nonZero is not needed: the corners are named directly as 0,
      // 1 and 2, and the weights are listed in the same order.
      return QStringLiteral(
                 "%1: the Wythoff point inside the triangle, with weights %2, %3 and %4 on %5, "
                 "%6 and %7: where the lines from the corners, each aimed between the other "
                 "two by their weights, meet")
          .arg(name, weight(0), weight(1), weight(2), point(0), point(1), point(2));
  }
}

QString DriverTip(int row) {
  // std::size is unsigned; the cast keeps the comparison between signed numbers.
  if (row < 0 || row >= static_cast<int>(std::size(kDriverTips))) return {};
  return QString::fromLatin1(kDriverTips[row]);
}

// Call it after setupUi, as the ControlsWindow constructor does: controls are found by name, and
// only rows already in the lists get a tip.
void ShowControlTips(QWidget& controlsWindow) {
  for (const ControlTip& entry : ControlTips(controlsWindow)) {
    // The search goes through all descendants, so controls on the window's pages are found too; it
    // relies on object names being unique in the window.
    QWidget* control = controlsWindow.findChild<QWidget*>(QLatin1String(entry.control));
    // A control renamed in the .ui and not here.
    Q_ASSERT(control != nullptr);
    // Q_ASSERT is compiled out of release builds, so the pointer is tested again: there a missing
    // control only goes without its tip.
    if (control) control->setToolTip(AsWrappedTip(entry.tip));
  }
  // Row tips are item data, separate from the tip the combo box itself received above. The row
  // number is used as the preset index, so the list must keep the order of TruncationPresets.
  if (auto* list = controlsWindow.findChild<QComboBox*>(QStringLiteral("truncationCombo"))) {
    for (int row = 0; row < list->count(); ++row)
      list->setItemData(row, AsWrappedTip(TruncationTip(row)), Qt::ToolTipRole);
  }
  // The rows must stand in the order DriverRow uses, software first and OpenGL second, or the tips
  // would describe the wrong back-end.
  if (auto* list = controlsWindow.findChild<QComboBox*>(QStringLiteral("driverCombo"))) {
    for (int row = 0; row < list->count(); ++row)
      list->setItemData(row, AsWrappedTip(DriverTip(row)), Qt::ToolTipRole);
  }
}

}  // namespace velquora
