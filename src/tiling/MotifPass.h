// A motif pass: a motif drawn through a list of isometries, on the drawing pool where it pays.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "tiling/HiddenLabels.h"
#include "tiling/JitterFade.h"
#include "tiling/SegmentEnds.h"

namespace velquora {

// For every isometry in list order: maps the motif points through it, then draws each
// of the first pairCount pairs with DrawGeodesicSegment on the mapped points (so with
// jitter a point shared by several pairs moves again for each), each followed by its
// "s:j" label when labelAllSegments is set, and after the pairs the "s" label of the
// isometry when labelVertices is set; labels of orientation-reversing copies are in
// brackets. Pairs that name a point outside the list make the call draw nothing.
// With `keepGoing`, it is asked before each copy with the copy's index; false ends the
// motif there, the copies drawn staying drawn.
using CopyCheck = std::function<bool(int copy)>;
void DrawMotif(DrawTarget& g, const Vector<Isometry>& isometries, const Vector<Point>& points,
               int pairCount, const Vector<SegmentEnds>& pairs, double tolerance,
               const DrawSettings& settings, const CopyCheck* keepGoing = nullptr);

// A motif pass: the motif, the points its pairs use and where element labels go.
struct MotifCopies {
  const Vector<Isometry>& isometries;
  const Vector<Point>& points;
  int pairCount;
  const Vector<SegmentEnds>& pairs;
  const DrawSettings& settings;
  std::vector<int> used;
  Point labelOffset;
  // By label in drawing order, whether it is drawn; empty when all are. Then the drawn
  // ones by index in drawing order, and where each may paint, cut to the picture.
  std::vector<bool> shownLabels;
  std::vector<std::size_t> shownIndex;
  std::vector<LabelBox> shownReach;
  // With jitter and labels, each segment's jitter in drawing order, taken before the labels
  // are placed (empty when the source is asked as the pass draws).
  std::vector<JitterSteps> jitterSteps;
  // The labels' colours on this pass's background, worked out once for all its labels.
  Color segmentLabelColor = 0;
  Color elementLabelColor = 0;

  int LabelsPerCopy() const {
    return (settings.labelAllSegments ? pairCount : 0) + (settings.labelVertices ? 1 : 0);
  }
  // Whether the picture is known where labels are drawn (then memos of pixels work).
  bool LabelsPlaced() const {
    return !(settings.labelAllSegments || settings.labelVertices) || !shownLabels.empty();
  }
  bool Shown(int copy, int labelOfCopy) const {
    return shownLabels.empty() ||
           shownLabels[static_cast<std::size_t>(copy) * static_cast<std::size_t>(LabelsPerCopy()) +
                       static_cast<std::size_t>(labelOfCopy)];
  }
};

}  // namespace velquora
