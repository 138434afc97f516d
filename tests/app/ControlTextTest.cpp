// Reading integers from the boxes, writing coefficients into them, and the tests of the handlers.
#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "app/ControlRules.h"
#include "app/ControlText.h"

namespace velquora {
namespace {

// Reading skips leading blanks and tabs, takes one optional sign, then digits up to the first
// character that is not a digit, so "1e5" gives 1. With no digit right after the sign the result
// is 0, as for " + 3", where a space follows the plus. Numbers beyond int stop at its nearest
// limit instead of wrapping round.
TEST(IntegerValueOfText, ReadsLeadingDigitsLikeTheBoxesDo) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"7", 7},
               {"  42", 42},
               {"\t-5", -5},
               {"+8", 8},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {"-", 0},
               {" + 3", 0},
               {"3.9", 3},
               {"007", 7},
               {"1e5", 1},
               {"200000", 200000},
               {"2147483647", 2147483647},
               {"-2147483648", std::numeric_limits<int>::min()},
               {"99999999999999", std::numeric_limits<int>::max()},
               {"-99999999999999", std::numeric_limits<int>::min()}};
  for (const auto& c : cases) {
    // The quotes in the message keep empty and blank-led texts readable when a case fails.
    EXPECT_EQ(IntegerValueOfText(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
  }
}

TEST(CoefficientText, GeneralFormatWithFifteenDigits) {
  // The default locale is shared by the whole process, so it is saved here and put back at the
  // end; otherwise later tests would run with German separators.
  const QLocale previous;
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(CoefficientText(1.0), "1");
  EXPECT_EQ(CoefficientText(0.0), "0");
  EXPECT_EQ(CoefficientText(0.75), "0.75");
  // Fifteen significant digits are fewer than a double can need, so the text need not read back as
  // exactly the same value.
  EXPECT_EQ(CoefficientText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(CoefficientText(-0.25), "-0.25");
  EXPECT_EQ(CoefficientText(12345.5), "12345.5");  // no group separator
  // The user's decimal separator.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(CoefficientText(0.75), "0,75");
  EXPECT_EQ(CoefficientText(12345.5), "12345,5");
  QLocale::setDefault(previous);
}

// A pair passes when (p - 2)(q - 2) is greater than 4 and the new value is within its own limit.
// The value under test comes first, the window's other value second.
TEST(ControlRules, PairTestUsesTheWindowsOtherValue) {
  EXPECT_FALSE(AcceptsP(6, 3));  // (6 - 2)(3 - 2) = 4
  EXPECT_TRUE(AcceptsP(7, 3));
  EXPECT_FALSE(AcceptsP(0, 3));  // letters read as 0
  EXPECT_FALSE(AcceptsP(0, 100));
  EXPECT_TRUE(AcceptsP(4, 5));
  // (4 - 2)(4 - 2) = 4 just fails, while 4 with 5 gives 6.
  EXPECT_FALSE(AcceptsP(4, 4));
  EXPECT_TRUE(AcceptsP(kMaxP, 3));
  EXPECT_FALSE(AcceptsP(kMaxP + 1, 3));
  EXPECT_FALSE(AcceptsP(std::numeric_limits<int>::max(), 3));  // no overflow into acceptance
  EXPECT_TRUE(AcceptsQ(7, 3));
  EXPECT_FALSE(AcceptsQ(3, 6));
  EXPECT_TRUE(AcceptsQ(3, 7));
  // The product is far above 4 here, so only the upper limit can reject it.
  EXPECT_FALSE(AcceptsQ(7, kMaxQ + 1));
}

// Both ends of each range are accepted, and the next integer outside is not.
TEST(ControlRules, RangesOfTheOtherBoxes) {
  EXPECT_FALSE(AcceptsMaxVertices(9));
  EXPECT_TRUE(AcceptsMaxVertices(10));
  EXPECT_TRUE(AcceptsMaxVertices(200000));  // beyond the up-down's 20000
  EXPECT_FALSE(AcceptsMaxVertices(200001));
  EXPECT_FALSE(AcceptsLineThickness(0));
  EXPECT_TRUE(AcceptsLineThickness(1));
  EXPECT_TRUE(AcceptsLineThickness(16));
  EXPECT_FALSE(AcceptsLineThickness(17));
}

// Unlike the Accepts tests, these never refuse: a value outside the range becomes the nearest
// bound, and one inside, such as 5000 vertices, passes unchanged.
TEST(ControlRules, StoresKeepRejectedValuesWithinDrawableBounds) {
  EXPECT_EQ(StoredP(6), 6);  // non-hyperbolic pairs reach the window as typed
  EXPECT_EQ(StoredP(0), 0);
  EXPECT_EQ(StoredP(2000000000), kMaxP);
  EXPECT_EQ(StoredQ(1000), kMaxQ);
  EXPECT_EQ(StoredMaxVertices(9), kMinVertices);
  EXPECT_EQ(StoredMaxVertices(-5), kMinVertices);
  EXPECT_EQ(StoredMaxVertices(1000000000), kMaxVertices);
  EXPECT_EQ(StoredMaxVertices(5000), 5000);
  EXPECT_EQ(StoredLineThickness(0), kMinLineThickness);
  EXPECT_EQ(StoredLineThickness(100000), kMaxLineThickness);
}

}  // namespace
}  // namespace velquora
