// The SVG document's text: numbers in thousandths, colours, escaped text, the frame.
#include "export/SvgWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velquora {
namespace {

// AppendNumber adds to the end of its string, so each call starts from an empty one.
std::string Number(double v) {
  std::string out;
  svg::AppendNumber(out, v);
  return out;
}

TEST(SvgWriter, NumbersAreThousandthsWithoutTrailingZeros) {
  EXPECT_EQ(Number(0.0), "0");
  EXPECT_EQ(Number(12.5), "12.5");
  // -50.4 thousandths round to -50, and the last zero of -0.050 is dropped.
  EXPECT_EQ(Number(-0.0504), "-0.05");
  EXPECT_EQ(Number(3.0004), "3");
  // 99999.6 thousandths round up to 100000: the carry reaches the whole part and the decimal point
  // goes too.
  EXPECT_EQ(Number(99.9996), "100");
  EXPECT_EQ(Number(-7.123), "-7.123");
  EXPECT_TRUE(svg::Writable(1e14));
  EXPECT_FALSE(svg::Writable(1e15));
  EXPECT_FALSE(svg::Writable(std::nan("")));
}

TEST(SvgWriter, ColoursAndTextAreWrittenForMarkup) {
  EXPECT_EQ(svg::Hex(MakeColor(255, 128, 0)), "#ff8000");
  // The ampersands of the entities must not be escaped again, or "<" would become "&amp;lt;".
  EXPECT_EQ(svg::Escaped("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;");
}

TEST(SvgWriter, DocumentIsFramedByItsSizeAndBackground) {
  std::string out;
  // The start leaves the svg element open after the background, so drawn elements would go between
  // these two calls.
  svg::AppendDocumentStart(out, 30, 20, MakeColor(0, 0, 255));
  svg::AppendDocumentEnd(out);
  EXPECT_EQ(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"30\" "
            "height=\"20\" viewBox=\"0 0 30 20\">\n"
            "<rect width=\"30\" height=\"20\" fill=\"#0000ff\"/>\n"
            "</svg>\n");
}

}  // namespace
}  // namespace velquora
