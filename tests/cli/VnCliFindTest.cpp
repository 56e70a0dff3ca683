// vantria find and vantria replace on a small project of two targets.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "config/VnConfiguration.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "VnTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Target a.rc holds open (de and fr), the read-only close (de) and a context with a tab in its
// name; target b.rc holds new (de); de is the active language.
const QByteArray kFindProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="open"><native>&quot;Open file&quot;</native><lang id="de">&quot;Datei öffnen&quot;</lang><lang id="fr">&quot;Ouvrir le fichier&quot;</lang></row>
  <row name="close" readonly="yes"><native>&quot;Close file&quot;</native><lang id="de">&quot;Datei schließen&quot;</lang></row>
  <row name="file	menu"><native>&quot;File&quot;</native></row>
</stringdata></target>
<target><options><filename>b.rc</filename></options><stringdata>
  <row name="new"><native>&quot;New&quot;</native><lang id="de">&quot;Neue Datei&quot;</lang></row>
</stringdata></target>
</targets><languages active="0"><language>de</language><language>fr</language></languages></xml>)";

class VnCliFindTest : public VnCliFixture {
protected:
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(File(), kFindProject)); }
  QString File() const { return FDir.filePath(QStringLiteral("p.v7p")); }
  // Reopens the saved file and reads the given row's translation in the active language, de.
  QString Translation(int target, int row) {
    TVnV7Project project;
    project.Open(File());
    project.Targets().SetItemIndex(target);
    return project.GetRowValue(row, rfTranslation);
  }
};

// Lines give target, row, name and column; the context's tab prints as a space. Without --case,
// "file" also matches the native "File"; with it, only the context of that row matches.
TEST_F(VnCliFindTest, ListsEveryMatchByColumn) {
  const struct {
    QStringList Args;
    int Exit;
    const char *Out;
  } cases[] = {
      {{"file"}, 0, "0\t0\topen\tnative\n0\t1\tclose\tnative\n0\t2\tfile menu\tcontext\n0\t2\tfile menu\tnative\n"},
      {{"file", "--case"}, 0, "0\t0\topen\tnative\n0\t1\tclose\tnative\n0\t2\tfile menu\tcontext\n"},
      {{"File", "--whole-string", "--columns", "native"}, 0, "0\t2\tfile menu\tnative\n"},
      {{"Datei", "--columns", "translation"}, 0, "0\t0\topen\ttranslation\n0\t1\tclose\ttranslation\n"
                                                   "1\t0\tnew\ttranslation\n"},
      {{"fichier", "--columns", "translation", "--lang", "fr"}, 0, "0\t0\topen\ttranslation\n"},
      {{"nowhere"}, 1, ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(QStringList{"find", File()} + c.Args), c.Exit) << c.Args.join(' ').toStdString() << FErr.toStdString();
    EXPECT_EQ(FOut, QString::fromUtf8(c.Out)) << c.Args.join(' ').toStdString();
  }
}

TEST_F(VnCliFindTest, JsonNamesTheLanguageAndEachMatch) {
  ASSERT_EQ(Run({"find", File(), "Neue", "--json"}), 0);
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8()).object();
  // The language is the active one, since --lang was not given.
  EXPECT_EQ(json["lang"].toString(), QStringLiteral("de"));
  const QJsonArray matches = json["matches"].toArray();
  ASSERT_EQ(matches.size(), 1);
  EXPECT_EQ(matches[0].toObject(), (QJsonObject{{"target", 1}, {"row", 0}, {"name", "new"}, {"column", "translation"}}));
}

TEST_F(VnCliFindTest, RefusesBadUsage) {
  // Refused: two match modes together, an unknown column, an empty search text, a language the
  // project lacks, a replacement equal to the search text ignoring case, and an empty replacement.
  const QStringList cases[] = {
      {"find", File(), "x", "--whole-word", "--whole-string"},
      {"find", File(), "x", "--columns", "comment"},
      {"find", File(), ""},
      {"find", File(), "x", "--lang", "it"},
      {"replace", File(), "Datei", "datei"}, // the same text without case
      {"replace", File(), "Datei", ""},
  };
  for (const QStringList &args : cases) {
    EXPECT_EQ(Run(args), ecUsage) << args.join(' ').toStdString();
    EXPECT_FALSE(FErr.isEmpty());
  }
  // None of the refused runs changes the file.
  EXPECT_EQ(VnTestReadBytes(File()), kFindProject);
}

TEST_F(VnCliFindTest, ReplaceSavesWithBackupAndLeavesReadOnlyRows) {
  // Without --case "datei" matches the de translations of open and new, and only the matched part
  // is replaced; close is read-only and is counted but kept.
  ASSERT_EQ(Run({"replace", File(), "datei", "Akte"}), 0) << FErr.toStdString();
  EXPECT_EQ(FOut, QStringLiteral("2 rows replaced, 1 read-only rows left as they were\n"));
  EXPECT_EQ(Translation(0, 0), QStringLiteral("Akte öffnen"));
  EXPECT_EQ(Translation(0, 1), QStringLiteral("Datei schließen"));
  EXPECT_EQ(Translation(1, 0), QStringLiteral("Neue Akte"));
  // The backup holds the file as it was before the first replace.
  EXPECT_EQ(VnTestReadBytes(FDir.filePath(QStringLiteral("p.~v7p"))), kFindProject);
  // --whole-string replaces only a translation that equals the text in full.
  EXPECT_EQ(Run({"replace", File(), "Neue Akte", "Neu", "--whole-string"}), 0);
  EXPECT_EQ(Translation(1, 0), QStringLiteral("Neu"));
  // No match exits with 1, and the read-only part of the message is left out when no read-only row
  // matched.
  EXPECT_EQ(Run({"replace", File(), "zzz", "y"}), 1);
  EXPECT_EQ(FOut, QStringLiteral("0 rows replaced\n"));
}

TEST_F(VnCliFindTest, DryRunWritesNothing) {
  // --case still finds the same two rows plus the read-only one, but --dry-run only counts: no
  // save and no backup.
  ASSERT_EQ(Run({"replace", File(), "Datei", "Akte", "--case", "--dry-run"}), 0);
  EXPECT_EQ(FOut, QStringLiteral("2 rows would be replaced, 1 read-only rows left as they were\n"));
  EXPECT_EQ(VnTestReadBytes(File()), kFindProject);
  EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("p.~v7p"))));
}

} // namespace
