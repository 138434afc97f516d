// The segment drawing as its callers see it: one segment, whole arcs, motifs and their labels.
#pragma once

#include "tiling/GeodesicArc.h"
#include "tiling/JitterFade.h"
#include "tiling/MotifLabels.h"
#include "tiling/MotifPass.h"
#include "tiling/SegmentPainter.h"
