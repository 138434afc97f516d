// The model words: every model through a tessellation file and back, and the unknown word named.
#include "scene/ModelWords.h"

#include <gtest/gtest.h>

#include <QString>
#include <iterator>

#include "scene/Scene.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

TEST(ModelWordsTest, EveryModelRoundTripsThroughAFile) {
  // The bound comes from kModelNames itself, so a model added to that table is tested here without
  // a change to the loop.
  for (int model = 0; model < static_cast<int>(std::size(kModelNames)); ++model) {
    Scene scene;
    scene.drawSettings.model = model;
    const QByteArray json = SceneToJson(scene);
    // The quotes and the single space after the colon are part of the match, so the whole word
    // must be the table's, not merely contain it.
    EXPECT_TRUE(json.contains(QByteArray("\"model\": \"") + kModelNames[model] + "\""))
        << json.toStdString();
    Scene back;
    QString error;
    ASSERT_TRUE(SceneFromJson(json, QStringLiteral("m.velquora"), back, &error))
        << error.toStdString();
    EXPECT_EQ(back.drawSettings.model, model);
    // The two word functions are also checked against each other without a file between them.
    EXPECT_EQ(ModelFromWord(ModelWord(model)), model);
  }
}

TEST(ModelWordsTest, AnUnknownWordIsRefusedByName) {
  // The accepted words are matched exactly: "Klein" fails although "klein" is a model.
  for (const char* word : {"Klein", "half-plane", "upper_half_plane", ""}) {
    const QByteArray json = QByteArray(
                                "{\"format\": \"velquora-tessellation\", \"version\": 1, "
                                "\"model\": \"") +
                            word + "\"}";
    Scene out;
    QString error;
    EXPECT_FALSE(SceneFromJson(json, QStringLiteral("m.velquora"), out, &error));
    // The whole message is compared, with its list of words taken from ModelWordList, so a new
    // model does not make this text out of date.
    EXPECT_EQ(error.toStdString(), std::string("m.velquora: model: \"") + word +
                                       "\" is not a model: expected " + ModelWordList("\""));
    EXPECT_FALSE(ModelFromWord(word).has_value());
  }
}

}  // namespace
}  // namespace velquora
