// File names between bytes and QString: every byte string comes back, UTF-8 reads as Qt reads it.
#include "platform/FileName.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <random>

namespace velquora {
namespace {

// Names that Qt reads whole, and the QString it makes of them, checked against Qt's own decoder.
TEST(FileName, Utf8ReadsAsQtReadsIt) {
  const QByteArray names[] = {"",
                              "plain.png",
                              "caf\xc3\xa9.velquora",
                              "\xe2\x82\xac",
                              "\xf0\x9f\x8c\x80 spiral.svg",
                              "tab\there",
                              "/abs/path/x.bmp"};
  for (const QByteArray& name : names) {
    EXPECT_EQ(FileNameFromBytes(name), QFile::decodeName(name)) << name.toStdString();
    EXPECT_EQ(FileNameBytes(QFile::decodeName(name)), name) << name.toStdString();
  }
}

// Bytes that are no UTF-8 keep one escape each, and only those.
TEST(FileName, BrokenBytesBecomeOneEscapeEach) {
  struct Case {
    QByteArray bytes;
    QString name;
  };
  const Case cases[] = {
      {"\xff\xfe.png", QString::fromUtf16(u"\xdcff\xdcfe.png")},
      {"\xe9t\xe9.velquora", QString::fromUtf16(u"\xdce9t\xdce9.velquora")},  // Latin-1 "été"
      {"\xc0\xaf", QString::fromUtf16(u"\xdcc0\xdcaf")},                      // an overlong '/'
      {"\xed\xa0\x80", QString::fromUtf16(u"\xdced\xdca0\xdc80")},  // a surrogate written as UTF-8
      {"\xf4\x90\x80\x80", QString::fromUtf16(u"\xdcf4\xdc90\xdc80\xdc80")},  // past U+10FFFF
      {"a\xe2\x82", QString::fromUtf16(u"a\xdce2\xdc82")},                    // cut short
      {"\xc3\xa9\xe9", QString::fromUtf16(u"\x00e9\xdce9")},  // UTF-8 é, then Latin-1 é
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameFromBytes(c.bytes), c.name) << c.bytes.toHex().toStdString();
    EXPECT_EQ(FileNameBytes(c.name), c.bytes) << c.bytes.toHex().toStdString();
  }
}

// Every pair of bytes and a spread of random strings read back to the same bytes.
TEST(FileName, EveryByteStringComesBack) {
  for (int first = 1; first < 256; ++first) {
    for (int second = 1; second < 256; ++second) {
      const QByteArray bytes{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(FileNameBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().toStdString();
    }
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int k = 0; k < 5000; ++k) {
    QByteArray bytes(k % 9 + 1, '\0');
    for (char& b : bytes) b = static_cast<char>(byte(random));
    ASSERT_EQ(FileNameBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().toStdString();
  }
}

}  // namespace
}  // namespace velquora
