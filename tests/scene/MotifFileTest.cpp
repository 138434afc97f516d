// The motif of a tessellation file: its text, byte-identical round trips and refused strokes.
#include "scene/MotifFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "scene/SceneFile.h"
#include "support/SceneFields.h"

namespace velquora {
namespace {

// Two strokes with doubles that print long, one of them leaving the triangle.
Scene SceneWithMotif() {
  Scene scene;
  // These values need care to print: 0.30000000000000004 is the double next to 0.3, a third has no
  // finite decimal, and 5e-324 is the smallest positive double.
  scene.motif.strokes.push_back({MakeColor(0x12, 0xab, 0xef),
                                 3,
                                 {{0.1, 0.2}, {0.30000000000000004, 1.0 / 3.0}, {5e-324, 0.0}}});
  // The point (-0.7, 0.7) has squared modulus 0.98, so it is still inside the unit disk and the
  // reader accepts it.
  scene.motif.strokes.push_back(
      {MakeColor(255, 0, 1), 1, {{-0.7, 0.7}, {0.123456789012345678, -0.5}}});
  return scene;
}

TEST(MotifFile, WrittenReadAndWrittenAgainIsTheSameBytes) {
  const Scene scene = SceneWithMotif();
  const QByteArray text = SceneToJson(scene);
  Scene read;
  QString error;
  ASSERT_TRUE(SceneFromJson(text, "m.velquora", read, &error)) << error.toStdString();
  // The scenes are compared before the texts, because a value lost by the writer would be missing
  // from both texts and leave them equal.
  ExpectSameScene(scene, read);
  EXPECT_EQ(SceneToJson(read).toStdString(), text.toStdString());
  // Pins the layout of one stroke per line and the shortest digits that read back: 1.0 / 3.0
  // becomes 0.3333333333333333 and 0.0 becomes 0. The trailing comma is there because a second
  // stroke follows.
  EXPECT_TRUE(
      text.contains("\n    {\"color\": \"#12abef\", \"width\": 3, \"points\": [[0.1, 0.2], "
                    "[0.30000000000000004, 0.3333333333333333], [5e-324, 0]]},\n"))
      << text.toStdString();
}

// The motif is the file's last member: everything before it is the file of the same scene
// without strokes, which is written as it always was, and reads back as no motif.
TEST(MotifFile, AFileWithoutStrokesHasNoMotifAndReadsAsNone) {
  Scene plain = SceneWithMotif();
  plain.motif.strokes.clear();
  const QByteArray without = SceneToJson(plain);
  EXPECT_FALSE(without.contains("motif"));
  const QByteArray with = SceneToJson(SceneWithMotif());
  // This ending is what makes chopped(3) below right: it takes off the last three bytes, "\n}\n",
  // and leaves the closing brace of the member before, where the comma and the motif go on.
  ASSERT_TRUE(without.endsWith("\n  }\n}\n"));
  EXPECT_TRUE(with.startsWith(without.chopped(3) + ",\n  \"motif\": [\n"));
  EXPECT_TRUE(with.endsWith("]}\n  ]\n}\n"));

  // Starts with two strokes, so an empty motif afterwards shows that the reader cleared them
  // rather than left them alone.
  Scene read = SceneWithMotif();
  ASSERT_TRUE(SceneFromJson(without, "n.velquora", read, nullptr));
  EXPECT_TRUE(read.motif.strokes.empty());
  Scene empty;
  ASSERT_TRUE(SceneFromJson(R"({"format": "velquora-tessellation", "version": 1, "motif": []})",
                            "e.velquora", empty, nullptr));
  EXPECT_TRUE(empty.motif.strokes.empty());
}

// A stroke of `points` points along the real axis, as JSON.
QByteArray StrokeOfPoints(int points) {
  // The points lie 0.0001 apart, so even a stroke one over the limit of 2000 ends at 0.2, well
  // inside the disk, and is refused for its count alone.
  QByteArray out = R"({"color": "#000000", "width": 1, "points": [)";
  for (int k = 0; k < points; ++k)
    out += (k > 0 ? ", [" : "[") + QByteArray::number(k * 1e-4) + ", 0]";
  return out + "]}";
}

// Joins `count` copies of an item with ", ", without the outer brackets, which the caller adds.
QByteArray Repeated(const QByteArray& item, int count) {
  QByteArray out;
  for (int k = 0; k < count; ++k) out += (k > 0 ? ", " : "") + item;
  return out;
}

struct BadMotif {
  const char* rule;
  QByteArray motif;     // the member's value
  // Compared as a prefix, so a case may give only the start of the message.
  const char* message;  // after "b.velquora: "
};

// Each limit is broken alone. 501 strokes of 2 points make 1002 points, far below 16000 in all; 9
// strokes of 2000 make 18000 while each stroke keeps its own limit. The point (0.8, 0.6) has
// modulus 1, so the rim counts as outside, and it sits in the second stroke to prove that the
// index in the message is counted.
std::vector<BadMotif> BadMotifs() {
  // A valid points member, shared by the colour and width cases so that only the field they name
  // is wrong.
  const QByteArray two = R"("points": [[0, 0], [0.1, 0]])";
  return {
      {"NotAnArray", R"({"color": "#000000"})", "motif: expected an array of strokes"},
      {"StrokeNotObject", "[[0, 0]]", "motif[0]: expected an object"},
      {"ColourNumber", R"([{"color": 255, "width": 1, )" + two + "}]",
       "motif[0].color: expected a colour \"#rrggbb\""},
      {"ColourMissing", R"([{"width": 1, )" + two + "}]", "motif[0].color: expected a colour"},
      {"WidthText", R"([{"color": "#ff0000", "width": "2", )" + two + "}]",
       "motif[0].width: expected an integer"},
      {"WidthTooLarge", R"([{"color": "#ff0000", "width": 17, )" + two + "}]",
       "motif[0].width: 17 is not an integer in 1..16"},
      {"WidthFractional", R"([{"color": "#ff0000", "width": 1.5, )" + two + "}]",
       "motif[0].width: 1.5 is not an integer in 1..16"},
      {"OnePoint", R"([{"color": "#ff0000", "width": 1, "points": [[0, 0]]}])",
       "motif[0].points: expected 2 to 2000 points [x, y]"},
      {"PointsNotArray", R"([{"color": "#ff0000", "width": 1, "points": {}}])",
       "motif[0].points: expected 2 to"},
      {"PointText", R"([{"color": "#ff0000", "width": 1, "points": [[0, 0], [0, "1"]]}])",
       "motif[0].points[1]: expected 2 numbers"},
      {"PointOfThree", R"([{"color": "#ff0000", "width": 1, "points": [[0, 0, 0], [0, 1]]}])",
       "motif[0].points[0]: expected 2 numbers"},
      {"PointOutsideDisk",
       "[" + StrokeOfPoints(2) +
           R"(, {"color": "#ff0000", "width": 1, "points": [[0, 0], [0.8, 0.6]]}])",
       "motif[1].points[1]: (0.8, 0.6) lies outside the unit disk"},
      {"TooManyPoints", "[" + StrokeOfPoints(kMaxStrokePoints + 1) + "]",
       "motif[0].points: expected 2 to 2000 points"},
      {"TooManyStrokes", "[" + Repeated(StrokeOfPoints(2), kMaxMotifStrokes + 1) + "]",
       "motif: 501 strokes, more than 500"},
      {"TooManyPointsInAll", "[" + Repeated(StrokeOfPoints(kMaxStrokePoints), 9) + "]",
       "motif: 18000 points in all, more than 16000"},
  };
}

TEST(MotifFile, BadStrokesAreRefusedNamingTheField) {
  Scene kept = SceneWithMotif();
  for (const BadMotif& c : BadMotifs()) {
    SCOPED_TRACE(c.rule);
    const QByteArray text =
        R"({"format": "velquora-tessellation", "version": 1, "motif": )" + c.motif + "}";
    // The reader gets a scene that already has strokes and must hand it back unchanged: a refused
    // file may not leave half of itself, or an emptied motif, behind.
    Scene read = kept;
    QString error;
    EXPECT_FALSE(SceneFromJson(text, "b.velquora", read, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("b.velquora: ") + c.message))
        << error.toStdString();
    ExpectSameScene(kept, read);
  }
}

}  // namespace
}  // namespace velquora
