// The built velquora-render run with --stats: its one line, the coefficients and the views.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

#include "RenderBinary.h"
#include "support/ChildProcess.h"
#include "support/ShiftedPicture.h"

namespace {

using namespace render_binary;

const QRegularExpression kStatsLine(QStringLiteral(
    R"(^elements=(\d+) copies=(\d+) segments=(\d+) render_ms=(\d+(?:\.\d+)?) setup_ms=(\d+\.\d{3}) coefficients=([^ ,]+),([^ ,]+),([^ ,]+)\n$)"));

TEST(RenderBinary, StatsPrintsExactlyOneLine) {
  QTemporaryDir dir;
  const Outcome run = RunRender({"--stats", "-o", dir.filePath("s.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QRegularExpressionMatch m = kStatsLine.match(run.out);
  ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
  const int elements = m.captured(1).toInt();
  EXPECT_GE(elements, 1);
  EXPECT_LE(elements, 100);  // the default --max-vertices
  EXPECT_EQ(m.captured(2).toInt(), elements * 3);
  EXPECT_GT(m.captured(3).toLongLong(), 0);
  EXPECT_EQ(m.captured(6) + "," + m.captured(7) + "," + m.captured(8), "1,0,0");
}

TEST(RenderBinary, StatsCoefficientsHaveFifteenSignificantDigits) {
  QTemporaryDir dir;
  struct Case {
    QStringList options;
    const char* coefficients;
  };
  const Case cases[] = {
      {{"--coefficients", "0.333333333333333333,0.75,1"}, "0.333333333333333,0.75,1"},
      {{"--truncation", "Dual"}, "0,0,1"},
      {{"--truncation", "3"}, "0.25,0.75,0"},
      {{"--coefficients", "-2.5,1e-7,123456789.123456789"}, "-2.5,1e-07,123456789.123457"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunRender(c.options + QStringList{"--stats", "-o", dir.filePath("c.bmp")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QRegularExpressionMatch m = kStatsLine.match(run.out);
    ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
    EXPECT_EQ(m.captured(6) + "," + m.captured(7) + "," + m.captured(8), c.coefficients);
  }
}

double PoincareDistance(double x1, double y1, double x2, double y2) {
  const double d2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
  const double n1 = 1.0 - (x1 * x1 + y1 * y1);
  const double n2 = 1.0 - (x2 * x2 + y2 * y2);
  return std::acosh(1.0 + 2.0 * d2 / (n1 * n2));
}

TEST(RenderBinary, TallPictureIsTheSquareOneMovedDown) {
  QTemporaryDir dir;
  const auto picture = [&](const QString& size) {
    const QString path = dir.filePath(size + ".png");
    const Outcome run = RunRender({"--size", size, "--quality", "high", "-o", path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return QImage(path).convertToFormat(QImage::Format_RGB32);
  };
  const QImage square = picture("200x200");
  const QImage tall = picture("200x400");
  ASSERT_EQ(tall.size(), QSize(200, 400));
  const velquora::test::ShiftComparison c =
      velquora::test::CompareShifted(square, tall, 100, qRgb(0, 0, 0));
  EXPECT_EQ(c.outsideLit, 0);
  EXPECT_EQ(c.unmatched, 0) << "of " << c.lit << " lit pixels";
  EXPECT_GT(c.lit, 5000);
}

TEST(RenderBinary, ViewsNearTheRimDrawAsManyElementsAsTheIdentity) {
  // Once an empty disk with exit 0: nothing but the view's own vertex was enumerated.
  QTemporaryDir dir;
  const auto elementsAt = [&](const QString& point) {
    const Outcome run = RunRender({"--max-vertices", "200000", "--translate", point, "--stats",
                                   "-o", dir.filePath("rim.png")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QRegularExpressionMatch m = kStatsLine.match(run.out);
    EXPECT_TRUE(m.hasMatch()) << run.out.toStdString();
    return m.captured(1).toDouble();
  };
  const double identity = elementsAt("0,0");
  ASSERT_GT(identity, 10000);
  for (const QString point :
       {"0.9999,0", "0.7071067811865475,0.7071067811865475", "0,-0.99999", "-0.999999999999,0"}) {
    EXPECT_NEAR(elementsAt(point), identity, 0.05 * identity) << point.toStdString();
  }
}

// The coefficients rebuild the snub vertex through the cevians of the triangle V = 0,
// M on the real axis, C at angle pi/3. The cevian from V (weights c1 towards M, c2
// towards C, along the diameters to them) leaves at the angle theta of
// c1 (1, 0) + c2 (cos 60, sin 60); c2, the coefficient the cevian pair leaves out, is
// the distance to side VM, and a point at hyperbolic radius rho and angle theta lies at
// distance d from the real axis with sinh d = sinh rho sin theta. The uniform snub of
// {7, 3} lies about 0.21635 from V and about 0.18773 from M.
TEST(RenderBinary, UniformSnubOfSevenThreeAndItsIndependenceOfTheView) {
  QTemporaryDir dir;
  auto coefficientsOf = [&](const QStringList& options, double c[3]) {
    const Outcome run = RunRender(
        QStringList{"--snub-uniform", "--snub", "--stats", "-o", dir.filePath("u.png")} + options);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QRegularExpressionMatch m = kStatsLine.match(run.out);
    ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
    for (int k = 0; k < 3; ++k) c[k] = m.captured(6 + k).toDouble();
  };
  double c[3];
  coefficientsOf({}, c);
  const double s60 = std::sqrt(3.0) / 2.0;
  const double theta = std::atan2(c[2] * s60, c[1] + c[2] * 0.5);
  const double rho = std::asinh(std::sinh(c[2]) / std::sin(theta));
  EXPECT_NEAR(rho, 0.21635, 1e-5);
  const double r = std::tanh(rho / 2.0);
  const double h = std::acosh(std::cos(M_PI / 7.0) / std::sin(M_PI / 3.0));
  EXPECT_NEAR(PoincareDistance(r * std::cos(theta), r * std::sin(theta), std::tanh(h / 2.0), 0.0),
              0.18773, 1e-5);

  // The coefficients belong to the tiling: any view, up to the rim, solves the same.
  const auto at = [](double radius, double angle) {
    return QStringList{"--translate", QString::number(radius * std::cos(angle), 'g', 17) + "," +
                                          QString::number(radius * std::sin(angle), 'g', 17)};
  };
  const QStringList views[] = {{"--translate", "0.3,0.2", "--rotate", "1"},
                               at(0.9999, 0.4),
                               at(0.99999, -2.0),
                               at(1 - 1e-9, 2.5),
                               at(1 - 1e-12, -0.3),
                               at(1 - 1e-12, 1.0) + QStringList{"--rotate", "2"}};
  for (const QStringList& view : views) {
    double moved[3];
    coefficientsOf(view, moved);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(moved[k], c[k], 1e-12) << view.join(' ').toStdString();
  }
  // A view 1.3e-15 from the rim once failed to solve.
  double plain[3], rim[3];
  coefficientsOf({"-p", "13"}, plain);
  coefficientsOf({"-p", "13", "--translate", "0.9529014329968504,-0.30328016584100553"}, rim);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(rim[k], plain[k], 1e-12) << k;
}

}  // namespace
