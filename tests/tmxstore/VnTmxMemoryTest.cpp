#include "VnTmxMemory.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

const QDateTime kNow(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

TVnTmxUnit TmxUnit(std::initializer_list<std::pair<const char *, const char *>> variants) {
  TVnTmxUnit unit;
  for (const auto &[language, text] : variants)
    unit.Variants.append({QString::fromUtf8(language), QString::fromUtf8(text), {}, {}, {}, {}});
  return unit;
}

class VnTmxMemoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    TVnTmxDocument document;
    document.Units = {
        TmxUnit({{"en-US", "Open the file"}, {"de-DE", "Datei öffnen"}, {"de-AT", "Datei aufmachen"}}),
        TmxUnit({{"en_us", "Open the files"}, {"de-DE", "Dateien öffnen"}, {"fr-FR", "Ouvrir"}}),
        TmxUnit({{"en", "Close the file"}, {"de", "Datei schließen"}}),
        TmxUnit({{"en", "Open the file"}, {"fr", "Ouvrir le fichier"}})};
    FMemory.Assign(document);
  }
  QList<TVnTmxCandidate> Lookup(const char *source, const char *target, const char *text, int threshold = 70,
                                int count = 5) {
    FMemory.SetPair(QString::fromUtf8(source), QString::fromUtf8(target));
    return FMemory.Lookup(QString::fromUtf8(text), threshold, count);
  }
  TVnTmxMemory FMemory;
};

TEST_F(VnTmxMemoryTest, LooksUpExactAndSimilarTextsForThePairBestFirst) {
  using C = TVnTmxCandidate;
  // A known text is answered by its identical ones alone; similar texts
  // answer only a text the memory does not hold.
  EXPECT_EQ(Lookup("en_US", "de", "Open the file"),
            (QList<C>{{QString::fromUtf8("Datei öffnen"), 100}, {QStringLiteral("Datei aufmachen"), 100}}));
  EXPECT_EQ(Lookup("en_US", "de", "Open the files!"),
            (QList<C>{{QString::fromUtf8("Dateien öffnen"), 93}, {QString::fromUtf8("Datei öffnen"), 87},
                      {QStringLiteral("Datei aufmachen"), 87}}));
  // "de" serves a request for "de-AT"; "de-DE" does not.
  EXPECT_EQ(Lookup("en", "de-AT", "open the file"),
            (QList<C>{{QStringLiteral("Datei aufmachen"), 99}, {QString::fromUtf8("Datei schließen"), 71}}));
  EXPECT_EQ(Lookup("en-US", "de", "Open the file", 90, 2),
            (QList<C>{{QString::fromUtf8("Datei öffnen"), 100}, {QStringLiteral("Datei aufmachen"), 100}}));
  EXPECT_EQ(Lookup("en", "fr", "Open the file"), (QList<C>{{QStringLiteral("Ouvrir le fichier"), 100}}));
  EXPECT_TRUE(Lookup("en", "de", "").isEmpty());
  // A country never stands for another; a bare "en" serves every one.
  EXPECT_EQ(Lookup("en-GB", "de", "Open the file"), (QList<C>{{QString::fromUtf8("Datei schließen"), 71}}));
  EXPECT_TRUE(Lookup("en", "it", "Open the file").isEmpty());
  EXPECT_FALSE(FMemory.Dirty());
}

TEST_F(VnTmxMemoryTest, StoreReplacesAddsOrCreatesButNeverTwins) {
  const auto units = [&] { return FMemory.Document().Units.size(); };
  // The unit with that source text and a target variant gets it replaced.
  EXPECT_TRUE(FMemory.Store(QStringLiteral("Close the file"), QStringLiteral("Datei zumachen"),
                            QStringLiteral("en"), QStringLiteral("de"), kNow));
  EXPECT_EQ(units(), 4);
  EXPECT_EQ(FMemory.Document().Units[2].Variants[1].Text, QStringLiteral("Datei zumachen"));
  EXPECT_EQ(FMemory.Document().Units[2].Variants[1].ChangeDate, QStringLiteral("20261213T120000Z"));
  EXPECT_TRUE(FMemory.Dirty());
  // The same again changes nothing.
  EXPECT_FALSE(FMemory.Store(QStringLiteral("Close the file"), QStringLiteral("Datei zumachen"),
                             QStringLiteral("en"), QStringLiteral("de"), kNow));
  // "en_US" is "en-US": the second unit gains an Italian variant.
  EXPECT_TRUE(FMemory.Store(QStringLiteral("Open the files"), QStringLiteral("Apri i file"),
                            QStringLiteral("en-US"), QStringLiteral("it_IT"), kNow));
  EXPECT_EQ(units(), 4);
  EXPECT_EQ(FMemory.Document().Units[1].Variants.last().Language, QStringLiteral("it-IT"));
  // Of two units with that source text, the one with the target language is updated.
  EXPECT_TRUE(FMemory.Store(QStringLiteral("Open the file"), QStringLiteral("Ouvrir un fichier"),
                            QStringLiteral("en"), QStringLiteral("fr"), kNow));
  EXPECT_EQ(FMemory.Document().Units[3].Variants[1].Text, QStringLiteral("Ouvrir un fichier"));
  // A unit written with "en" takes stores from any English; one written with
  // "en-US" takes none from "en-GB".
  EXPECT_TRUE(FMemory.Store(QStringLiteral("Close the file"), QStringLiteral("Datei zu"),
                            QStringLiteral("en-US"), QStringLiteral("de"), kNow));
  EXPECT_EQ(FMemory.Document().Units[2].Variants[1].Text, QStringLiteral("Datei zu"));
  EXPECT_TRUE(FMemory.Store(QStringLiteral("Open the file"), QStringLiteral("Abrir"), QStringLiteral("en-GB"),
                            QStringLiteral("es"), kNow));
  EXPECT_EQ(FMemory.Document().Units[3].Variants.last().Text, QStringLiteral("Abrir"));
  EXPECT_EQ(units(), 4);
  // A new source text makes a new unit, once.
  for (int i = 0; i < 2; ++i)
    FMemory.Store(QStringLiteral("Print"), QStringLiteral("Drucken"), QStringLiteral("en"),
                  QStringLiteral("de"), kNow);
  EXPECT_EQ(units(), 5);
  // Empty texts store nothing.
  EXPECT_FALSE(
      FMemory.Store(QStringLiteral("Cut"), QString(), QStringLiteral("en"), QStringLiteral("de"), kNow));
  EXPECT_EQ(units(), 5);
}

TEST_F(VnTmxMemoryTest, LookupsSeeStoresAtOnce) {
  EXPECT_TRUE(Lookup("en", "it", "Open the files").isEmpty()); // the pair's index is built here
  FMemory.Store(QStringLiteral("Open the files"), QStringLiteral("Apri i file"), QStringLiteral("en-US"),
                QStringLiteral("it"), kNow);
  FMemory.Store(QStringLiteral("Save all"), QStringLiteral("Salva tutto"), QStringLiteral("en"),
                QStringLiteral("it"), kNow);
  EXPECT_EQ(FMemory.Lookup(QStringLiteral("Open the files"), 70, 5),
            (QList<TVnTmxCandidate>{{QStringLiteral("Apri i file"), 100}}));
  EXPECT_EQ(FMemory.Lookup(QStringLiteral("Save all!"), 70, 5),
            (QList<TVnTmxCandidate>{{QStringLiteral("Salva tutto"), 89}}));
  // A store in the reverse direction changes an indexed source text.
  FMemory.Store(QStringLiteral("Salva tutto"), QStringLiteral("Save everything"), QStringLiteral("it"),
                QStringLiteral("en"), kNow);
  EXPECT_TRUE(FMemory.Lookup(QStringLiteral("Save all"), 95, 5).isEmpty());
  EXPECT_EQ(FMemory.Lookup(QStringLiteral("Save everything"), 95, 5),
            (QList<TVnTmxCandidate>{{QStringLiteral("Salva tutto"), 100}}));
}

} // namespace
