// The label font comes from its file, and without the file the family stands in, said once.
#include "graphics/LabelFont.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

namespace velquora {
namespace {

TEST(LabelFont, IsDejaVuSansReadFromItsFile) {
  ASSERT_TRUE(QFile::exists(QString::fromLatin1(kLabelFontFile))) << "fonts-dejavu-core is missing";
  const LabelFamilyChoice choice = ChooseLabelFamily(QString::fromLatin1(kLabelFontFile));
  EXPECT_EQ(choice.family.toStdString(), "DejaVu Sans");
  EXPECT_EQ(choice.note, "");
  const QFontInfo drawn(LabelFont());
  EXPECT_EQ(drawn.family().toStdString(), "DejaVu Sans");
  EXPECT_EQ(drawn.pointSize(), kLabelPointSize);
  EXPECT_FALSE(drawn.bold());
  EXPECT_FALSE(drawn.italic());
}

// A file that is not there, and one that is not a font: the family is looked up by name,
// and the note names the file and the face the lookup found.
TEST(LabelFont, WithoutTheFileTheFamilyIsLookedUpAndNamed) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString notAFont = dir.filePath(QStringLiteral("DejaVuSans.ttf"));
  QFile file(notAFont);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a font\n");
  file.close();
  QFont byName(QString::fromLatin1(kLabelFontFamily));
  byName.setStyleHint(QFont::SansSerif);
  byName.setPointSize(kLabelPointSize);
  const std::string found = QFontInfo(byName).family().toStdString();
  for (const QString& path : {dir.filePath(QStringLiteral("missing.ttf")), notAFont}) {
    const LabelFamilyChoice choice = ChooseLabelFamily(path);
    EXPECT_EQ(choice.family.toStdString(), kLabelFontFamily);
    EXPECT_EQ(choice.note,
              "velquora: no label font " + path.toStdString() + "; labels are drawn in " + found);
  }
}

}  // namespace
}  // namespace velquora
