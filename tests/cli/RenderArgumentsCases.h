// What the parser tests share: lines with an output, the default job, and the job compared field by
// field.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/RenderArguments.h"
#include "cli/RenderOptionTable.h"
#include "geometry/Isometry.h"

namespace velquora {

using Args = std::vector<std::string>;

// Every accepted line needs an output; the cases below add their own options in front.
inline Args WithOutput(Args args) {
  // The list is taken by value, so the caller's own stays as it was: {"-p", "8"} comes back as
  // {"-p", "8", "-o", "out.png"}. The name must agree with outputPath and format in DefaultJob.
  args.push_back("-o");
  args.push_back("out.png");
  return args;
}

// Field by field, so that a case proves it changed its own field and nothing else.
inline void ExpectSameJob(const RenderJob& want, const RenderJob& got) {
// A macro, because the field's path is needed twice as code and once as text: #f puts a name such
// as scene.p into the failure message. It is undefined at the end of the function so that it does
// not reach the files that include this header.
#define VELQUORA_EXPECT_FIELD(f) EXPECT_EQ(want.f, got.f) << #f
  VELQUORA_EXPECT_FIELD(scene.p);
  VELQUORA_EXPECT_FIELD(scene.q);
  VELQUORA_EXPECT_FIELD(scene.lineThickness);
  VELQUORA_EXPECT_FIELD(scene.antialias);
  VELQUORA_EXPECT_FIELD(scene.driver);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.model);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.maxGenerations);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.maxVertices);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.enablePrimal);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.enableDual);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.enableSnub);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.enableBoundary);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.primalColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.dualColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.snubColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.boundaryColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.backgroundColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.snubParity);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.highQuality);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.randomJitter);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.alternateDraw);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.labelVertices);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.labelAllSegments);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.drawGrid);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.drawSchwarzTriangle);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.fadeOutColors);
  // The figures are reached through an array of pointers to members, so there is no field name to
  // print; the message gives the position instead, counted from 1.
  for (std::size_t k = 0; k < kExperimentalFigures.size(); ++k) {
    EXPECT_EQ(want.scene.drawSettings.*kExperimentalFigures[k],
              got.scene.drawSettings.*kExperimentalFigures[k])
        << "experimental figure " << k + 1;
  }
  VELQUORA_EXPECT_FIELD(scene.drawSettings.fillMode);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.vertexFaceColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.edgeFaceColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.centreFaceColor);
  VELQUORA_EXPECT_FIELD(scene.drawSettings.snubFaceColor);
  VELQUORA_EXPECT_FIELD(coefficientSource);
  VELQUORA_EXPECT_FIELD(scene.truncationIndex);
  // One check for each coefficient, so that a failure tells which of the three differs. The
  // comparison is exact, but -0.0 equals 0.0 here; a test that cares about the sign of zero has to
  // check it itself.
  VELQUORA_EXPECT_FIELD(scene.coefficients[0]);
  VELQUORA_EXPECT_FIELD(scene.coefficients[1]);
  VELQUORA_EXPECT_FIELD(scene.coefficients[2]);
  VELQUORA_EXPECT_FIELD(width);
  VELQUORA_EXPECT_FIELD(height);
  VELQUORA_EXPECT_FIELD(viewSource);
  VELQUORA_EXPECT_FIELD(typedView.translateX);
  VELQUORA_EXPECT_FIELD(typedView.translateY);
  VELQUORA_EXPECT_FIELD(typedView.rotation);
  // The scene's view is settled from where it came from.
  const Isometry view =
      want.viewSource == ViewSource::kTyped ? TypedViewIsometry(want.typedView) : want.scene.view;
  // The two arguments are not interchangeable: for a typed view the expected isometry is computed
  // from want.typedView and want.scene.view is ignored, so a case need not fill it in. The numbers
  // must agree to the last bit.
  EXPECT_EQ(view.a.re, got.scene.view.a.re);
  EXPECT_EQ(view.a.im, got.scene.view.a.im);
  EXPECT_EQ(view.b.re, got.scene.view.b.re);
  EXPECT_EQ(view.b.im, got.scene.view.b.im);
  EXPECT_EQ(view.orientation, got.scene.view.orientation);
  VELQUORA_EXPECT_FIELD(stats);
  VELQUORA_EXPECT_FIELD(outputPath);
  VELQUORA_EXPECT_FIELD(scenePath);
  VELQUORA_EXPECT_FIELD(warnings);
  VELQUORA_EXPECT_FIELD(format);
#undef VELQUORA_EXPECT_FIELD
}

// The job of "-o out.png" alone, written out from the controls' defaults rather than
// taken from RenderJob's initialisers.
inline RenderJob DefaultJob() {
  // Fields not assigned below, such as fillMode, the face colours and warnings, still keep the
  // values of RenderJob's initialisers.
  RenderJob job;
  // {7, 3} is hyperbolic, as the parser demands: (7 - 2)(3 - 2) = 5, which is greater than 4.
  job.scene.p = 7;
  job.scene.q = 3;
  job.scene.lineThickness = 1;
  job.scene.antialias = false;
  job.scene.driver = Driver::Software;
  job.scene.drawSettings.model = 0;
  job.scene.drawSettings.maxGenerations = 1000;
  job.scene.drawSettings.maxVertices = 100;
  job.scene.drawSettings.enablePrimal = true;
  job.scene.drawSettings.enableDual = true;
  job.scene.drawSettings.enableSnub = false;
  job.scene.drawSettings.enableBoundary = true;
  job.scene.drawSettings.primalColor = 0x00FF00;
  job.scene.drawSettings.dualColor = 0x4080FF;
  job.scene.drawSettings.snubColor = 0xFF0080;
  job.scene.drawSettings.boundaryColor = 0x808080;
  job.scene.drawSettings.backgroundColor = 0x000000;
  job.scene.drawSettings.snubParity = 0;
  job.scene.drawSettings.highQuality = false;
  // ExpectSameJob compares the source, the index and the three coefficients separately, so an
  // expected job for another choice has to be right in all of them.
  job.coefficientSource = CoefficientSource::kPreset;
  job.scene.truncationIndex = 0;
  job.scene.coefficients = {1.0, 0.0, 0.0};
  job.width = 800;
  job.height = 800;
  // This value makes ExpectSameJob derive the expected view from the zeros below, which is why
  // scene.view is not set here.
  job.viewSource = ViewSource::kTyped;
  job.typedView.translateX = 0.0;
  job.typedView.translateY = 0.0;
  job.typedView.rotation = 0.0;
  job.stats = false;
  job.outputPath = "out.png";
  job.format = PictureFormat::kPng;
  return job;
}

// The brackets make empty arguments and stray spaces visible: {"-p", ""} prints as [-p][].
inline void PrintArgs(const Args& args, std::ostream* os) {
  for (const std::string& a : args) *os << '[' << a << ']';
}

// A line the parser must refuse. The fragment is a plain pointer that owns nothing, so its text
// must outlive the case, as a string literal does.
struct BadCase {
  Args args;
  const char* fragment;  // part of the one error line
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in BadCase's
// namespace. Without it a failing parameter would be shown as raw bytes.
inline void PrintTo(const BadCase& c, std::ostream* os) {
  PrintArgs(c.args, os);
}

}  // namespace velquora
